// A Tk frame that shows a colour, and lets the user choose another in Tk's colour dialog.

#include "binding/text.h"
#include "platform/host.h"
#include "platform/tk/color_dialog.h"
#include "widgets/canvas/stacking.h"
#include "widgets/canvas/tk_component.h"

namespace live {
namespace {

// Pairs the name used by the property protocol with the attribute that holds the value: backColor
// is kept in back_color.
constexpr TkComponent::Property properties[] = {
    {"id", "id"}, {"backColor", "back_color"}, {"type", "type"}, {"zIndex", "zIndex"}};

// The Python object is itself a Tk frame, and swatch is a view of that same object, so colouring
// the swatch colours the widget. The current colour lives in the back_color attribute, which a
// choice overwrites and get_property reads.
class ColorPicker : public TkComponent {
public:
    explicit ColorPicker(Value object) : TkComponent(std::move(object), properties) {}

    void init(const Arguments& given) {
        keep(given, {"id", "back_color", "type", "zIndex", "frame"});
        // color reads the back_color attribute, so keep must have stored it by now.
        swatch.construct(tk::Frame::python_class(), given["frame"], {{"bg", color}, {"bd", 0}});
        seed_properties(given);
    }

    void place(const Dict& options) const {
        // This class's own place hides Tk's method of that name, so Tk's other name for it is
        // used. Stacking is then applied again through set_zindex, or a subclass's override.
        swatch.place_configure(options);
        dispatch<"set_zindex">();
    }

    void set_zindex() const { restack(swatch, z_index); }

    // Paints the frame that contains the picker, not the picker itself.
    void set_parent_color(const Value& new_color) const {
        swatch.master().configure({{"bg", new_color}});
    }

    // Prints the choice and hands the focus to the parent, but the swatch keeps its colour. A
    // cancelled dialog yields no channels, and nothing happens.
    void report_choice() const {
        const tk::ColorChoice choice = tk::ask_color({{"parent", swatch}});
        if (choice.channels.truth()) {
            print(concat("You chose color: ", choice.text));
            swatch.master().take_focus();
        }
    }

    void display(const Arguments& given) const {
        // Kept, a size that the swatch cannot take would be refused again by every later call.
        swatch.check_placement(Dict::of({{"width", given["width"]}, {"height", given["height"]}}));
        // Arguments left at None keep their earlier values: after a call with 10, 20, 50 and 30, a
        // call with width 80 alone places the frame at 10, 20 with a size of 80 by 30. The first
        // call must therefore give all four.
        for (const char* name : {"pos_x", "pos_y", "width", "height"}) {
            if (!given[name].is_none()) {
                keep(given, {name});
            }
        }
        // Braces read the members in order, so the error names the first one that is missing.
        swatch.place({{"x", pos_x}, {"y", pos_y}, {"width", width}, {"height", height}});
    }

    void adopt_choice() {
        const tk::ColorChoice choice = tk::ask_color({{"title", "Choose color"}});
        if (!choice.text.is_none()) {
            print(concat("Selected color: ", choice.text));
            // Stored before configure, which reads it back through color. A cancelled dialog has
            // no text, and leaves the old colour.
            color = choice.text;
            swatch.configure({{"bg", color}});
        }
    }

    Value get_property(const std::string& property_name) const override {
        // The name "value" is not in the property table, so it is answered here with the current
        // colour; other names go to the base.
        return property_name == "value" ? color.get() : TkComponent::get_property(property_name);
    }

private:
    tk::Frame swatch{self};
    Member<Value, "back_color"> color{self};
    Member<Value, "zIndex"> z_index{self};

    // Absent until `display_color_picker` is given them.
    Member<Value, "pos_x"> pos_x{self};
    Member<Value, "pos_y"> pos_y{self};
    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
};

} // namespace

LIVE_MODULE(LiveColorPicker, module) {
    // The class derives from Tk's frame, so Tk is loaded before the class is defined.
    tk::library.load();
    tk::color_chooser.load();
    host::load_utilities(module);

    Class<ColorPicker>(module, "LiveColorPicker", tk::Frame::python_class())
        .constructor(&ColorPicker::init, {"frame", "id", "back_color", "type", "zIndex"})
        .method("place", &ColorPicker::place, {"**kwargs"})
        .method("set_parent_color", &ColorPicker::set_parent_color, {"color"})
        .method("choose_color", &ColorPicker::report_choice)
        .method("display_color_picker", &ColorPicker::display,
                {{"pos_x", none}, {"pos_y", none}, {"width", none}, {"height", none}})
        .method("trigger_color_picker", &ColorPicker::adopt_choice)
        .with(TkComponent::declare_protocol<ColorPicker>)
        .define();
}

} // namespace live
