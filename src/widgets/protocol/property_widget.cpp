#include "widgets/protocol/property_widget.h"

#include "binding/error.h"
#include "binding/text.h"
#include "widgets/protocol/style_rules.h"

namespace live {

void PropertyWidget::set_property(const std::string& path, const Value& value) {
    properties->store(path, value);
    dispatch<"update_styles">();
    follow_up(path, value);
}

Value PropertyWidget::get_property(const std::string& path) const {
    try {
        return properties.get()[path];
    } catch (const Error& error) {
        if (error.is(KeyError)) {
            throw Error(KeyError, concat("Property '", path, "' not found in properties."));
        }
        throw;
    }
}

qt::Font PropertyWidget::create_font() const {
    const PropertyTree settings(properties.get()["textFont"]);
    const Value family = settings["fontFamily"];
    qt::Font font = qt::Font::create(family, settings["fontSize"]);
    font.set_bold(settings["bold"].truth());
    font.set_italic(settings["italic"].truth());
    font.set_underline(settings["underline"].truth());
    return font;
}

void PropertyWidget::update_text(const Value& text) const {
    properties->store("text", text);
    set_text(text.str());
}

void PropertyWidget::set_image(const Value& image_path) {
    properties->store("image/imageName", image_path);
    set_image_visibility(true);
}

void PropertyWidget::set_image_visibility(bool enabled) {
    append_to_style_sheet(enabled ? style::image_rule(properties.get()["image/imageName"].str())
                                  : style::no_image_rule);
    image_shown = enabled;
}

void PropertyWidget::follow_text(const Value& text) const {
    dispatch<"update_text">(text);
}

void PropertyWidget::follow_alignment(const Value& alignment) const {
    dispatch<"update_alignment">(alignment);
}

void PropertyWidget::follow_size(const Value& /*value*/) const {
    const PropertyTree tree = properties;
    set_fixed_size(tree["width"], tree["height"]);
}

void PropertyWidget::follow_position(const Value& /*value*/) const {
    const PropertyTree tree = properties;
    move(tree["posX"], tree["posY"]);
}

void PropertyWidget::follow_z_index(const Value& z_index) const {
    append_to_style_sheet(style::z_index_rule(z_index));
}

void PropertyWidget::follow_image_enabled(const Value& enabled) const {
    dispatch<"set_image_visibility">(enabled);
}

void PropertyWidget::follow_image_name(const Value& name) const {
    dispatch<"set_image">(name);
}

void PropertyWidget::follow_read_only(const Value& read_only) const {
    set_translucent_background(!read_only.truth());
}

void PropertyWidget::follow_up(std::string_view path, const Value& value) {
    for (const FollowUp& row : follow_ups()) {
        if (row.path == path) {
            row.run(*this, value);
            return;
        }
    }
}

void PropertyWidget::take_geometry() const {
    const PropertyTree tree = properties;
    set_geometry(tree["posX"], tree["posY"], tree["width"], tree["height"]);
}

void PropertyWidget::take_font() const {
    set_font(qt::Font(dispatch<"create_font">()));
}

void PropertyWidget::append_to_style_sheet(const std::string& rules) const {
    set_style_sheet(style_sheet() + rules);
}

} // namespace live
