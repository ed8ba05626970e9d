// The clickable label.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/number.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/qt/label.h"
#include "widgets/protocol/caption_widget.h"
#include "widgets/text/click_emulation.h"

#include <string>
#include <vector>

namespace live {
namespace {

constexpr std::string_view failure_line = "Something went wrong: ";

class Label : public CaptionWidget {
public:
    using CaptionWidget::CaptionWidget;

    void init(const Arguments& given) {
        construct(qt::Label::python_class(), given["parent"]);
        set_strong_focus_policy();
        set_mouse_tracking(true);
        keep({{"id", given["id"]},
              {"fore_color", host::color_to_rgba(given["fore_color"])},
              {"back_color", host::color_to_rgba(given["back_color"])}});
        keep(given, {"text_font", "text_font_align", "text_size", "text", "rowCol"});
        properties = widget_tree(given, given["back_color"],
                                 {{"image", blank_image_group(given)},
                                  {"textFont", text_font_group(given)},
                                  {"text", given["text"]},
                                  {"foreColor", given["fore_color"]}});
        take_geometry();
        set_text(given["text"]);
        take_font();
        follow_alignment(given["text_font_align"]);
        dispatch<"update_style">();
    }

    void set_property(const Value& path, const Value& value) {
        with_error_line(failure_line,
                        [&] { CaptionWidget::set_property(path.as<std::string>(), value); });
    }

    /// A change from another thread fails only here, after `set_property` has returned.
    void show_change(const std::string& path, const Value& value) override {
        with_error_line(failure_line, [&] { CaptionWidget::show_change(path, value); });
    }

    void update_styles() const {
        if (qt::on_gui_thread()) {
            PropertyWidget::update_styles();
        } else {
            post("update_styles");
        }
    }

private:
    void restore_rules(std::string_view changed_path) override {
        if (properties->is_true("image/enabled") && properties->is_true("image/imageName") &&
            may_restore_image(changed_path)) {
            set_image_visibility(true);
        }
    }
};

std::string without(std::string text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

/// The colour as it looks over black.
std::string rgba_to_hex(const std::string& color) {
    if (color.starts_with('#')) {
        return color;
    }
    std::vector<double> channels;
    for (const std::string& part : split(without(without(color, "rgba("), ")"), ',')) {
        channels.push_back(to_float(part));
    }
    if (channels.size() != 4) {
        throw Error(ValueError, concat("expected red, green, blue and alpha in '", color, "'"));
    }
    const double alpha = channels.back();
    channels.pop_back();

    std::string hex = "#";
    for (const double channel : channels) {
        hex += formatted(Integer(channel * alpha), "02x");
    }
    return hex;
}

} // namespace

LIVE_MODULE(LiveLabel, module) {
    load_widget_dependencies(module);
    module.function("rgba_to_hex", rgba_to_hex, {"rgba"});

    Class<Label>(module, "LiveLabel", qt::Label::python_class())
        // clang-format off
        .constructor(&Label::init, {
            "parent", "id", "back_color", "fore_color", "pos_x", "pos_y", "width", "height", "text",
            "text_font", "text_font_align", "text_size", "is_text_bold", "is_text_italic",
            "is_text_underline", {"rowCol", none}})
        // clang-format on
        .with(declare_caption<Label>)
        .with(ClickEmulation::declare<Label>)
        .method("get_alignment", &Label::get_alignment, {"alignment"})
        .define();
}

} // namespace live
