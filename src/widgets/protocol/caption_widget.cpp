#include "widgets/protocol/caption_widget.h"

#include "widgets/protocol/style_rules.h"

#include <array>

namespace live {

void CaptionWidget::set_property(const std::string& path, const Value& value) {
    properties->store(path, value);
    if (qt::on_gui_thread()) {
        show_change(path, value);
    } else {
        post("_show_change", {path, value});
    }
}

void CaptionWidget::show_change(const std::string& path, const Value& value) {
    dispatch<"update_styles">();
    restore_rules(path);
    // A queued change may have been overtaken, and its follow-up would store the old value again.
    follow_up(path, properties->find(path).value_or(value));
}

void CaptionWidget::update_style() const {
    set_style_sheet_from_any_thread(style::base_rules(properties));
}

void CaptionWidget::set_image(const Value& image_path) {
    properties->store("image/imageName", image_path);
    set_image_visibility(true);
}

void CaptionWidget::set_image_visibility(bool enabled) {
    append_to_style_sheet(enabled ? style::image_rule(properties.get()["image/imageName"].str())
                                  : style::no_image_rule);
    image_shown = enabled;
}

bool CaptionWidget::may_restore_image(std::string_view changed_path) const {
    return changed_path != "image/enabled" && changed_path != "image/imageName" &&
           image_shown.exists() && properties->find("image/imageName");
}

std::span<const PropertyWidget::FollowUp> CaptionWidget::follow_ups() const {
    static constexpr std::array table{
        on<&CaptionWidget::follow_text>("text"),
        on<&CaptionWidget::follow_alignment>("textFont/textAlign"),
        on<&CaptionWidget::follow_z_index>("zIndex"),
        on<&CaptionWidget::follow_image_enabled>("image/enabled"),
        on<&CaptionWidget::follow_image_name>("image/imageName"),
        on<&CaptionWidget::follow_read_only>("readOnly"),
    };
    return table;
}

void CaptionWidget::follow_image_enabled(const Value& enabled) const {
    dispatch<"set_image_visibility">(enabled);
}

void CaptionWidget::follow_image_name(const Value& name) const {
    dispatch<"set_image">(name);
}

void CaptionWidget::follow_read_only(const Value& read_only) const {
    set_translucent_background(!read_only.truth());
}

} // namespace live
