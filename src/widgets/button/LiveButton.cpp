// The push button. Its sheet is a flat run of rules, without a selector.

#include "binding/class.h"
#include "binding/text.h"
#include "platform/alignment.h"
#include "platform/host.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string>

namespace live {
namespace {

/// A push button has no vertical alignment of its own, so paddings stand in for it.
std::string alignment_rules(const std::string& name) {
    const Alignment alignment = Alignment::named(name).value_or(*Alignment::named("MiddleCenter"));
    std::string text_align =
        concat("text-align: ", alignment.horizontally("left", "center", "right"), ";");
    if (name.find("Middle") != std::string::npos) {
        return text_align;
    }
    return concat("padding-top: ", alignment.vertically("0px", "auto", "auto"),
                  "; padding-bottom: ", alignment.vertically("auto", "auto", "0px"),
                  "; padding-left: ", alignment.horizontally("0px", "auto", "auto"),
                  "; padding-right: ", alignment.horizontally("auto", "auto", "0px"), "; ",
                  text_align);
}

PropertyTree design_tree(const Arguments& given) {
    return {{"id", given["id"]},
            {"width", given["width"]},
            {"height", given["height"]},
            {"backColor", given["back_color"]},
            {"posX", given["pos_x"]},
            {"posY", given["pos_y"]},
            {"border", border_group(given)},
            {"image", Dict::of({{"enabled", given["image_enabled"]},
                                {"imageName", given["bg_image_name"]},
                                {"imageAlign", given["image_align"]},
                                {"width", given["width"]},
                                {"height", given["height"]}})},
            {"textFont", text_font_group(given)},
            {"text", given["text"]},
            {"foreColor", given["fore_color"]},
            {"zIndex", given["z_index"]}};
}

class Button : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;
    static Value python_class() { return qt::widgets.get<"QPushButton">(); }

    void init(const Arguments& given) {
        construct(python_class(), given["parent"]);
        keep_design_values(given);
        properties = design_tree(given);
        take_geometry();
        set_text(given["text"]);
        take_font();
        dispatch<"update_style">();
        dispatch<"update_border">();
        follow_alignment(given["text_font_align"]);
        follow_read_only(given["read_only"]);
    }

    void set_property(const std::string& path, const Value& value) {
        properties->store(path, value);
        if (qt::on_gui_thread()) {
            show_change(path, value);
        } else {
            post("_show_change", {path, value});
        }
    }

    void show_change(const std::string& path, const Value& value) {
        dispatch<"update_styles">();
        if (path != "textFont/textAlign") {
            restore_alignment();
        }
        if (path != "image/enabled" && path != "image/imageName") {
            restore_image();
        }
        follow_up(path, value);
    }

    void update_styles() const {
        set_style_sheet("");
        take_font();
        dispatch<"update_style">();
        dispatch<"update_border">();
    }

    void update_style() const { set_style_sheet_from_any_thread(style::base_rules(properties)); }
    void update_border() const { append_from_any_thread(style::border_rules(properties)); }
    void update_alignment(const std::string& name) const {
        append_from_any_thread(alignment_rules(name));
    }

    void print_properties() const {
        print("Button Properties:");
        for (const auto& [key, value] : Dict(properties).entries()) {
            if (!Dict::accepts(value)) {
                print(concat(key, ": ", value));
                continue;
            }
            print(concat(key, ":"));
            for (const auto& [inner_key, inner_value] : Dict(value).entries()) {
                print(concat("    ", inner_key, ": ", inner_value));
            }
        }
    }

    void print_current_styles() const {
        print("Current Styles:");
        print(style_sheet());
    }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{
            on<&Button::follow_text>("text"),
            on<&Button::follow_alignment>("textFont/textAlign"),
            on<&Button::follow_size>("width"),
            on<&Button::follow_size>("height"),
            on<&Button::follow_position>("posX"),
            on<&Button::follow_position>("posY"),
            on<&Button::follow_z_index>("zIndex"),
            on<&Button::follow_image_enabled>("image/enabled"),
            on<&Button::follow_image_name>("image/imageName"),
            on<&Button::follow_read_only>("readOnly"),
        };
        return table;
    }

    /// For the host to read. They keep their first values, whatever happens to the tree.
    void keep_design_values(const Arguments& given) const {
        keep(given, {"id"});
        keep({{"border_color", host::color_to_rgba(given["border_color"])}});
        keep(given, {"bl", "br", "tl", "tr", "border_radius_enabled"});
        keep({{"fore_color", host::color_to_rgba(given["fore_color"])},
              {"back_color", host::color_to_rgba(given["back_color"])},
              {"image", given["image_path"]}});
        keep(given, {"image_align", "image_enabled"});
        keep({{"bgImagename", given["bg_image_name"]},
              {"border_enabled", given["border_enabled"]},
              {"border_size", 0}});
        keep(given, {"text_font", "text_font_align", "text_size", "read_only", "width", "height",
                     "type", "text", "pos_x", "pos_y", "z_index", "rowCol"});
    }

    void append_from_any_thread(const std::string& rules) const {
        set_style_sheet_from_any_thread(style_sheet() + rules);
    }

    // A rebuild starts from an empty sheet, and a new caption must not cost the button its
    // alignment or its image. A value that was refused once does not fail every later change.

    void restore_alignment() const {
        if (const auto name = properties->find("textFont/textAlign"); name && name->is_text()) {
            follow_alignment(*name);
        }
    }

    void restore_image() {
        if (image_shown.exists() && properties->find("image/imageName")) {
            set_image_visibility(image_shown);
        }
    }
};

} // namespace

LIVE_MODULE(LiveButton, module) {
    host::load_utilities(module);
    require({{"tamblo.shared.utils", {"calculate_coords"}},
             "PyQt5.QtCore",
             "PyQt5.QtGui",
             "PyQt5.QtWidgets",
             "datetime",
             "tkinter.ttk",
             {"tkinter.font", {"Font", "ROMAN", "BOLD", "NORMAL", "ITALIC"}},
             "tkcalendar",
             {"tkcolorpicker", {"askcolor"}},
             "os",
             {"PIL", {"ImageTk", "Image", "ImageDraw", "ImageColor"}}});

    Class<Button>(module, "LiveButton", Button::python_class())
        // clang-format off
        .constructor(&Button::init, {
            "parent", "id", "back_color", "fore_color", "border_size", "border_color",
            "border_enabled", "bl", "br", "tl", "tr", "border_radius_enabled", "bg_image_name",
            "image_path", "image_align", "text_font", "text_font_align", "text_size",
            "is_text_bold", "is_text_italic", "is_text_underline", "read_only", "width", "height",
            "type", "pos_x", "pos_y", "text", "z_index", "image_enabled", {"rowCol", none}})
        // clang-format on
        .method("set_property", &Button::set_property, {"property_name", "value"})
        .method("get_property", &Button::get_property, {"property_name"})
        .method("update_styles", &Button::update_styles)
        .method("update_style", &Button::update_style)
        .method("update_border", &Button::update_border)
        .method("update_alignment", &Button::update_alignment, {"alignment"})
        .method("create_font", &Button::create_font)
        .method("update_text", &Button::update_text, {"text"})
        .method("set_image", &Button::set_image, {"image_path"})
        .method("set_image_visibility", &Button::set_image_visibility, {"enabled"})
        .method("print_properties", &Button::print_properties)
        .method("print_current_styles", &Button::print_current_styles)
        .method("_show_change", &Button::show_change, {"property_name", "value"})
        .with(qt::Object::declare_posting<Button>)
        .define();
}

} // namespace live
