#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

class Pixmap : public View {
public:
    using View::View;
    /// Null where the file is missing or holds no picture.
    static Pixmap load(const Value& path) { return Pixmap(gui.call<"QPixmap">(path)); }

    bool is_null() const { return self.call<"isNull">().truth(); }
};

class Label : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return widgets.get<"QLabel">(); }

    void set_pixmap(const Pixmap& picture) const { self.call<"setPixmap">(picture); }
    void set_scaled_contents(bool scaled) const { self.call<"setScaledContents">(scaled); }

    /// Qt's own handling, for a class that overrides it.
    void handle_release(const MouseEvent& event) const {
        python_class().call<"mouseReleaseEvent">(self, event);
    }
};

} // namespace live::qt
