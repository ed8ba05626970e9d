#pragma once

#include "binding/error.h"
#include "platform/qt/label.h"

namespace live {

/// Gives a QLabel the `clicked` signal that it lacks. The keyboard focus remembers the press.
class ClickEmulation : public qt::Label {
public:
    using Label::Label;

    template <class Self> static void declare(Class<Self>& declared) {
        const auto on_press = [](const ClickEmulation& label, const qt::MouseEvent& event) {
            shielded([&] { label.press(event); });
        };
        const auto on_release = [](const ClickEmulation& label, const qt::MouseEvent& event) {
            shielded([&] { label.release(event); });
        };
        declared.attribute("clicked", qt::signal<>())
            .method("mousePressEvent", on_press, {"event"})
            .method("mouseReleaseEvent", on_release, {"event"});
    }

private:
    void press(const qt::MouseEvent& event) const {
        if (event.is_left_button()) {
            take_focus();
        }
    }

    void release(const qt::MouseEvent& event) const {
        if (!contains(event.position())) {
            return;
        }
        if (event.is_left_button() && has_focus()) {
            clicked.emit();
        }
        handle_release(event);
    }

    qt::Signal<"clicked"> clicked{self};
};

} // namespace live
