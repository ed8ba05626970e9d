// The text field of one line. Its sheet is a flat run of rules, without a selector.

#include "binding/class.h"
#include "platform/host.h"
#include "platform/qt/line_edit.h"
#include "widgets/protocol/property_widget.h"
#include "widgets/protocol/style_rules.h"

#include <array>
#include <string>

namespace live {
namespace {

class TextBox : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void init(const Arguments& given) {
        construct(qt::LineEdit::python_class(), given["frame"]);
        const Value back_color = host::color_to_rgba(given["back_color"]);
        const Value fore_color = host::color_to_rgba(given["fore_color"]);
        keep(given, {"id",
                     "border_color",
                     "bl",
                     "br",
                     "tl",
                     "tr",
                     "border_radius_enabled",
                     "text_font",
                     "read_only",
                     "width",
                     "height",
                     "type",
                     "password_char",
                     "pos_x",
                     "pos_y",
                     "right_to_left",
                     "text_value",
                     "zIndex",
                     "rowCol",
                     "border_enabled"});
        properties = widget_tree(given, back_color,
                                 {{"passwordChar", given["password_char"]},
                                  {"readOnly", given["read_only"]},
                                  {"rightToLeft", given["right_to_left"]},
                                  {"border", border_group(given)},
                                  {"textFont", text_font_group(given)},
                                  {"text", given["text_value"]},
                                  {"foreColor", fore_color}});
        take_font();
        set_text(given["text_value"]);
        take_fixed_size();
        take_geometry();
        follow_alignment(given["text_font_align"]);
        dispatch<"update_style">();
        dispatch<"update_border">();
        follow_password(given["password_char"]);
        follow_read_only(given["read_only"]);
    }

    /// What the user types never reaches the tree.
    Value get_property(const std::string& path) const {
        return path == "text" ? dispatch<"get_text">() : PropertyWidget::get_property(path);
    }

    Value get_text() const { return editor.text(); }
    void set_password_mode(bool enable) const { editor.set_masked(enable); }

    void update_styles() const {
        PropertyWidget::update_styles();
        dispatch<"update_border">();
    }

    void update_border() const { append_to_style_sheet(style::border_rules(properties)); }

private:
    std::span<const FollowUp> follow_ups() const override {
        static constexpr std::array table{
            on<&TextBox::follow_text>("text"),
            on<&TextBox::follow_alignment>("textFont/textAlign"),
            on<&TextBox::follow_z_index>("zIndex"),
            on<&TextBox::follow_read_only>("readOnly"),
            on<&TextBox::follow_password>("passwordChar"),
        };
        return table;
    }

    void follow_read_only(const Value& read_only) const { editor.set_read_only(read_only); }
    void follow_password(const Value& masked) const { dispatch<"set_password_mode">(masked); }

    qt::LineEdit editor{self};
};

} // namespace

LIVE_MODULE(LiveTextBox, module) {
    load_widget_dependencies(module);

    Class<TextBox>(module, "LiveTextBox", qt::LineEdit::python_class())
        // clang-format off
        .constructor(&TextBox::init, {
            "frame", "id", "back_color", "fore_color", "border_size", "border_color",
            "border_enabled", "bl", "br", "tl", "tr", "border_radius_enabled", "text_font",
            "text_font_align", "text_size", "is_text_bold", "is_text_italic", "is_text_underline",
            "read_only", "width", "height", "type", "password_char", "pos_x", "pos_y",
            "right_to_left", "text_value", "zIndex", {"rowCol", none}})
        // clang-format on
        .with(declare_protocol<TextBox>)
        .method("update_style", &TextBox::update_style)
        .method("update_border", &TextBox::update_border)
        .method("create_font", &TextBox::create_font)
        .method("update_text", &TextBox::update_text, {"text"})
        .method("get_alignment", &TextBox::get_line_alignment, {"alignment"})
        .method("update_alignment", &TextBox::update_alignment, {"alignment"})
        .method("set_password_mode", &TextBox::set_password_mode, {{"enable", true}})
        .method("get_text", &TextBox::get_text)
        .define();
}

} // namespace live
