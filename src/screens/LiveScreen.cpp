// One screen of a project. It sets up the host's window, and keeps a flat map of properties.

#include "binding/class.h"
#include "binding/member.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/qt/widget.h"

namespace live {
namespace {

constexpr int window_x = 100;
constexpr int window_y = 100;

class Screen : public qt::Widget {
public:
    using Widget::Widget;
    static Value python_class() { return qt::widgets.get<"QMainWindow">(); }

    void init(const qt::Widget& parent, const Arguments& given) {
        // Before the load callback, which is not to run for a screen that cannot be.
        check_window_size(given["width"], given["height"]);
        qt::check_geometry(window_x, window_y, given["width"], given["height"]);
        construct(python_class(), none);
        id = given["id"];
        title = given["title"];
        width = given["width"];
        height = given["height"];
        back_color = host::color_to_rgba(given["back_color"]);

        if (const Value on_load = given["on_load_callback"]; !on_load.is_none()) {
            on_load();
        }

        parent.set_window_title(given["title"]);
        parent.set_geometry(window_x, window_y, given["width"], given["height"]);
        paint_background(parent, given["back_color"]);
        shown_window = parent;
        properties = Dict::of({{"id", id},
                               {"width", width},
                               {"height", height},
                               {"backColor", host::color_to_rgba(given["back_color"])},
                               {"title", title}});
    }

    void set_property(const Value& name, const Value& value) const {
        if (name == "id") {
            return;
        }
        // Before the value is stored, so that a refused size leaves the one shown.
        if (name == "width") {
            check_resize(value, get_property("height"));
        } else if (name == "height") {
            check_resize(get_property("width"), value);
        }
        properties->set(name, value);
        dispatch<"process_set_property">(name, value);
    }

    void process_set_property(const Value& name, const Value& value) const {
        if (name == "title") {
            shown_window->set_window_title(value);
        } else if (name == "width") {
            resize_shown_window(value, get_property("height"));
        } else if (name == "height") {
            resize_shown_window(get_property("width"), value);
        } else if (name == "backColor") {
            paint_background(shown_window, value);
        }
    }

    Value get_property(const Value& name) const { return properties.get()[name]; }

private:
    static void check_window_size(const Value& width, const Value& height) {
        qt::check_window_side("width", width);
        qt::check_window_side("height", height);
    }

    /// Refuses a size that the window would, as `resize_shown_window` does, but changes nothing.
    static void check_resize(const Value& width, const Value& height) {
        check_window_size(width, height);
        qt::check_resize(width, height);
    }

    /// Also for a direct call, with sizes that `set_property` has not seen.
    void resize_shown_window(const Value& width, const Value& height) const {
        check_window_size(width, height);
        shown_window->resize(width, height);
    }

    static void paint_background(const qt::Widget& window, const Value& color) {
        if (!color.is_none()) {
            window.set_style_sheet(concat("background-color: ", color, ";"));
        }
    }

    Member<Value, "id"> id{self};
    Member<Value, "title"> title{self};
    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
    Member<Value, "back_color"> back_color{self};
    Member<qt::Widget, "_shown_window"> shown_window{self}; // the host's, and no Qt parent
    Member<Dict, "properties"> properties{self};
};

} // namespace

LIVE_MODULE(LiveScreen, module) {
    host::load_utilities(module);
    qt::widgets.load();

    Class<Screen>(module, "Screen", Screen::python_class())
        .attribute("last_window_shown_id", 1)
        .constructor(
            &Screen::init,
            {"parent", "id", "title", "width", "height", "back_color", {"on_load_callback", none}})
        .method("set_property", &Screen::set_property, {"property_name", "value"})
        .method("process_set_property", &Screen::process_set_property, {"property_name", "value"})
        .method("get_property", &Screen::get_property, {"property_name"})
        .define();
}

} // namespace live
