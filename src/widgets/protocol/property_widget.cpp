#include "widgets/protocol/property_widget.h"

#include "binding/error.h"
#include "binding/text.h"
#include "platform/alignment.h"
#include "platform/host.h"
#include "widgets/protocol/style_rules.h"

namespace live {

namespace {

using Horizontal = Alignment::Horizontal;
using Vertical = Alignment::Vertical;

std::optional<Alignment> alignment_named(const Value& name) {
    return name.is_text() ? Alignment::named(name.as<std::string>()) : std::nullopt;
}

} // namespace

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

void PropertyWidget::update_styles() const {
    set_style_sheet("");
    take_font();
    dispatch<"update_style">();
}

void PropertyWidget::update_style() const {
    set_style_sheet(style::base_rules(properties));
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

void PropertyWidget::update_alignment(const Value& name) const {
    set_alignment(dispatch<"get_alignment">(name));
}

Value PropertyWidget::get_alignment(const Value& name) const {
    return qt::alignment_flags(
        alignment_named(name).value_or(Alignment{Vertical::top, Horizontal::left}));
}

Value PropertyWidget::get_line_alignment(const Value& name) const {
    std::optional<Alignment> alignment = alignment_named(name);
    if (!alignment || alignment->vertical != Vertical::middle) {
        return qt::alignment_flags({Vertical::middle, Horizontal::left});
    }
    if (properties->is_true("rightToLeft")) {
        alignment->horizontal =
            alignment->horizontally(Horizontal::right, Horizontal::center, Horizontal::left);
    }
    return qt::alignment_flags(*alignment);
}

void PropertyWidget::follow_text(const Value& text) const {
    dispatch<"update_text">(text);
}

void PropertyWidget::follow_alignment(const Value& alignment) const {
    dispatch<"update_alignment">(alignment);
}

void PropertyWidget::follow_z_index(const Value& z_index) const {
    append_to_style_sheet(style::z_index_rule(z_index));
}

void PropertyWidget::follow_up(std::string_view path, const Value& value) {
    if (path == "width" || path == "height") {
        take_fixed_size();
    } else if (path == "posX" || path == "posY") {
        const PropertyTree tree = properties;
        move(tree["posX"], tree["posY"]);
    }
    for (const FollowUp& row : follow_ups()) {
        if (row.path == path) {
            row.run(*this, value);
        }
    }
}

void PropertyWidget::take_geometry() const {
    const PropertyTree tree = properties;
    set_geometry(tree["posX"], tree["posY"], tree["width"], tree["height"]);
}

void PropertyWidget::take_fixed_size() const {
    const PropertyTree tree = properties;
    set_fixed_size(tree["width"], tree["height"]);
}

void PropertyWidget::take_font() const {
    set_font(qt::Font(dispatch<"create_font">()));
}

void PropertyWidget::append_to_style_sheet(const std::string& rules) const {
    set_style_sheet(style_sheet() + rules);
}

void load_widget_dependencies(const Module& module) {
    host::load_utilities(module);
    require({"PyQt5.QtCore", "PyQt5.QtGui", "PyQt5.QtWidgets"});
}

} // namespace live
