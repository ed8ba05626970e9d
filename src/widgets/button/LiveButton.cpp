// The push button. Its sheet is a flat run of rules, without a selector.

#include "binding/class.h"
#include "binding/text.h"
#include "platform/alignment.h"
#include "platform/host.h"
#include "platform/qt/buttons.h"
#include "widgets/protocol/caption_widget.h"
#include "widgets/protocol/style_rules.h"

#include <string>

namespace live {
namespace {

/// A push button has no vertical alignment of its own, so paddings stand in for it.
std::string alignment_rules(const std::string& name) {
    // An unknown name falls back to MiddleCenter. That name must itself stay known, because its
    // lookup is dereferenced without a check.
    const Alignment alignment = Alignment::named(name).value_or(*Alignment::named("MiddleCenter"));
    std::string text_align =
        concat("text-align: ", alignment.horizontally("left", "center", "right"), ";");
    // The name is tested, not the parsed alignment. MiddleLeft yields just "text-align: left;",
    // while a name without "Middle" gets the four paddings as well.
    if (name.find("Middle") != std::string::npos) {
        return text_align;
    }
    // The side that the caption leans on gets 0px and the others auto: a top-left alignment has
    // 0px at the top and left, and auto at the bottom and right.
    return concat("padding-top: ", alignment.vertically("0px", "auto", "auto"),
                  "; padding-bottom: ", alignment.vertically("auto", "auto", "0px"),
                  "; padding-left: ", alignment.horizontally("0px", "auto", "auto"),
                  "; padding-right: ", alignment.horizontally("auto", "auto", "0px"), "; ",
                  text_align);
}

// Builds the nested tree that the styling reads. Inner keys are looked up by paths with a slash,
// such as textFont/textAlign, so a key renamed here must be renamed in those paths too.
PropertyTree design_tree(const Arguments& given) {
    return widget_tree(given, given["back_color"],
                       {{"border", border_group(given)},
                        {"image", Dict::of({{"enabled", given["image_enabled"]},
                                            {"imageName", given["bg_image_name"]},
                                            {"imageAlign", given["image_align"]},
                                            {"width", given["width"]},
                                            {"height", given["height"]}})},
                        {"textFont", text_font_group(given)},
                        {"text", given["text"]},
                        {"foreColor", given["fore_color"]},
                        {"zIndex", given["z_index"]}});
}

class Button : public CaptionWidget {
public:
    using CaptionWidget::CaptionWidget;

    // The order matters. The tree is stored before the steps that read it, and update_border
    // appends to the sheet, so it has to come after update_style has written one. The alignment
    // follows, as its rules also go at the end.
    void init(const Arguments& given) {
        construct(qt::PushButton::python_class(), given["parent"]);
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

    /// From another thread the whole rebuild is queued, since each step builds on the sheet
    /// that the one before it wrote.
    void update_styles() const {
        if (!qt::on_gui_thread()) {
            post("update_styles");
            return;
        }
        // The border is appended to the sheet that the base has just rebuilt, and is called by
        // name so that an override is used.
        PropertyWidget::update_styles();
        dispatch<"update_border">();
    }

    // Adds rules at the end of the sheet and removes none. Among declarations of the same property
    // the last one wins, so the newest border takes effect, while repeated calls lengthen the
    // sheet.
    void update_border() const { append_from_any_thread(style::border_rules(properties)); }
    void update_alignment(const std::string& name) const {
        append_from_any_thread(alignment_rules(name));
    }

    void print_properties() const {
        print("Button Properties:");
        // Goes one level deep: a group is listed with its entries indented, and a dictionary
        // inside a group is printed on a single line.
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
    // The alignment is applied again from the tree for every changed path except its own. The
    // image's visibility is set again only where may_restore_image allows it for that path.
    void restore_rules(std::string_view changed_path) override {
        if (changed_path != "textFont/textAlign") {
            restore_alignment();
        }
        if (may_restore_image(changed_path)) {
            set_image_visibility(image_shown);
        }
    }

    /// For the host to read. They keep their first values, whatever happens to the tree.
    void keep_design_values(const Arguments& given) const {
        // Most values are kept under the argument's own name, but image takes image_path and
        // bgImagename takes bg_image_name. The colours are stored here as converted by
        // color_to_rgba, whereas the tree receives fore_color as it was given.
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
        // The rules are joined on without a separator, so the sheet must already end in a complete
        // declaration, and the added text should too: "color: red;" followed by "text-align:
        // left;" stays a valid run.
        set_style_sheet_from_any_thread(style_sheet() + rules);
    }

    /// A value that was refused once does not fail every later change.
    void restore_alignment() const {
        // A missing alignment, or one that is not text, leaves the sheet as it is.
        if (const auto name = properties->find("textFont/textAlign"); name && name->is_text()) {
            follow_alignment(*name);
        }
    }
};

} // namespace

LIVE_MODULE(LiveButton, module) {
    load_widget_dependencies(module);
    require({{"tamblo.shared.utils", {"calculate_coords"}},
             "datetime",
             "tkinter.ttk",
             {"tkinter.font", {"Font", "ROMAN", "BOLD", "NORMAL", "ITALIC"}},
             "tkcalendar",
             {"tkcolorpicker", {"askcolor"}},
             "os",
             {"PIL", {"ImageTk", "Image", "ImageDraw", "ImageColor"}}});

    // Only rowCol has a default and may be left out; the caller must give the rest. The list is
    // also the positional order, so a name inserted in the middle shifts the arguments of
    // positional callers.
    Class<Button>(module, "LiveButton", qt::PushButton::python_class())
        // clang-format off
        .constructor(&Button::init, {
            "parent", "id", "back_color", "fore_color", "border_size", "border_color",
            "border_enabled", "bl", "br", "tl", "tr", "border_radius_enabled", "bg_image_name",
            "image_path", "image_align", "text_font", "text_font_align", "text_size",
            "is_text_bold", "is_text_italic", "is_text_underline", "read_only", "width", "height",
            "type", "pos_x", "pos_y", "text", "z_index", "image_enabled", {"rowCol", none}})
        // clang-format on
        .with(declare_caption<Button>)
        .method("update_border", &Button::update_border)
        .method("print_properties", &Button::print_properties)
        .method("print_current_styles", &Button::print_current_styles)
        .define();
}

} // namespace live
