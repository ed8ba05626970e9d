// The toggle switch: a push button as the track, and a plain child widget as the knob.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/number.h"
#include "platform/host.h"
#include "platform/qt/buttons.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string_view>

namespace live {
namespace {

struct Look {
    std::string_view track;
    std::string_view knob;
};

constexpr Look on_look{
    .track = "\n"
             "                QPushButton {\n"
             "                    background-color: <backColorTwo>;\n"
             "                    border: 0;\n"
             "                }\n"
             "            ",
    .knob = "\n"
            "                background-color: <togglerBackColorOn>;\n"
            "                border: 0;\n"
            "            ",
};

constexpr Look off_look{
    .track = "\n"
             "                QPushButton {\n"
             "                    background-color: <backColor>; \n"
             "                    padding: 5px;\n"
             "                    width: <width>px;\n"
             "                    height: <height>px;\n"
             "                    border: 0;\n"
             "                }\n"
             "            ",
    .knob = "\n"
            "                background-color: <togglerBackColorOff>;\n"
            "                border: 0;\n"
            "            ",
};

/// Fills one half of the track, less a margin all round. It keeps its first size.
class Knob : public qt::Widget {
public:
    using Widget::Widget;
    static Knob create(const qt::Widget& track) { return Knob(python_class()(track)); }

    void fit(const Value& track_width, const Value& track_height) {
        width = Integer(track_width / 2 - 2 * margin);
        set_geometry(margin, margin, width, Integer(track_height - 2 * margin));
    }

    void slide(bool on) const {
        move(on ? Integer(width).object() + 3 * margin : Value(margin), margin);
    }

private:
    static constexpr int margin = 5;

    Member<Value, "width"> width{self};
};

/// Only "checked", the geometry and the four state colours are ever read.
PropertyTree design_tree(const Arguments& given, const Value& back_color) {
    return widget_tree(given, back_color,
                       {{"backColorTwo", given["backColorTwo"]},
                        {"togglerBackColorOn", given["togglerBackColorOn"]},
                        {"togglerBackColorOff", given["togglerBackColorOff"]},
                        {"border", Dict::of({{"enabled", false},
                                             {"borderSize", 0},
                                             {"borderColor", ""},
                                             {"radius", Dict::of({{"bl", 0}})}})},
                        {"image", blank_image_group(given)},
                        {"background", false},
                        {"bgImageName", ""},
                        {"textFont", Dict::of({{"bold", false},
                                               {"italic", false},
                                               {"size", 12},
                                               {"family", "Arial"},
                                               {"textAlign", ""}})},
                        {"text", ""},
                        {"foreColor", "#000000"},
                        {"checked", given["checked"]}});
}

class Toggle : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void init(const Arguments& given) {
        construct(qt::PushButton::python_class(), given["frame"]);
        keep({{"id", given["id"]}, {"state", given["checked"]}});
        for (const char* color :
             {"back_color", "fore_color", "togglerBackColorOn", "togglerBackColorOff"}) {
            keep({{color, host::color_to_rgba(given[color])}});
        }
        keep(given, {"rowCol", "pos_x", "pos_y", "width", "height"});
        properties = design_tree(given, back_color);
        track.set_checkable(true);
        set_text("");
        take_geometry();
        knob = Knob::create(track);
        knob->fit(given["width"], given["height"]);
        knob->slide(is_on());
        dispatch<"update_style">();
        track.clicked.connect(bound<"_on_clicked">());
    }

    /// Flips for none. A state that equals neither true nor false is only announced.
    void toggle(const Value& state) const {
        if (state.is_none()) {
            switch_to(checked() == false);
        } else if (state == true) {
            switch_to(true);
        } else if (state == false) {
            switch_to(false);
        }
        state_changed.emit();
        dispatch<"update_styles">();
    }

    void on_clicked() const {
        shielded([&] { dispatch<"toggle">(); });
    }

    void update_styles() const {
        set_style_sheet("");
        dispatch<"update_style">();
    }

    void update_style() const {
        const Look& look = is_on() ? on_look : off_look;
        set_style_sheet(style::fill(look.track, properties));
        knob->set_style_sheet(style::fill(look.knob, properties));
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{on<&Toggle::follow_checked>("checked")};
        return table;
    }

    void follow_checked(const Value& state) const { dispatch<"toggle">(state); }

    Value checked() const { return properties.get()["checked"]; }
    bool is_on() const { return checked() == true; }

    void switch_to(bool state) const {
        knob->slide(state);
        properties->store("checked", state);
    }

    qt::PushButton track{self};
    Member<Knob, "slider"> knob{self};
    Member<Value, "back_color"> back_color{self};
    qt::Signal<"stateChanged"> state_changed{self};
};

} // namespace

LIVE_MODULE(LiveToggle, module) {
    load_widget_dependencies(module);
    require({"tkinter"});

    Class<Toggle>(module, "LiveToggle", qt::PushButton::python_class())
        .attribute("stateChanged", qt::signal<>())
        // clang-format off
        .constructor(&Toggle::init, {
            "frame", "id", "back_color", "fore_color", "text_font", "checked", "togglerBackColorOn",
            "togglerBackColorOff", "backColorTwo", "width", "height", "type", "pos_x", "pos_y",
            "zIndex", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<Toggle>)
        .method("update_style", &Toggle::update_style)
        .method("toggle", &Toggle::toggle, {{"toggle", none}})
        .method("_on_clicked", &Toggle::on_clicked)
        .define();
}

} // namespace live
