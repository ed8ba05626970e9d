#include "widgets/protocol/style_rules.h"

#include "binding/text.h"

namespace live::style {

namespace {

constexpr const char* no_line = "border: none;";
constexpr const char* square_corners = "border-radius: 0px;";

std::string line_rule(const PropertyTree& border) {
    if (border["borderSize"] > 0) {
        return concat("border: ", border["borderSize"], "px solid ", border["borderColor"], ";");
    }
    return no_line;
}

std::string corner_rules(const PropertyTree& radius) {
    if (!radius["enabled"].truth()) {
        return square_corners;
    }
    std::string rules = concat("border-top-left-radius: ", radius["topLeft"], "px;");
    rules += concat("border-top-right-radius: ", radius["topRight"], "px;");
    rules += concat("border-bottom-left-radius: ", radius["bottomLeft"], "px;");
    rules += concat("border-bottom-right-radius: ", radius["bottomRight"], "px;");
    return rules;
}

/// Unquoted, any other character makes Qt discard the whole sheet, or lets the name add rules.
std::string url_of(std::string_view name) {
    constexpr std::string_view harmless = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789 _-./:";
    if (name.find_first_not_of(harmless) == std::string_view::npos) {
        return std::string(name);
    }
    std::string quoted = "\"";
    for (const char character : name) {
        if (character == '\\' || character == '"') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + '"';
}

} // namespace

std::string base_rules(const PropertyTree& tree) {
    std::string rules = concat("background-color: ", tree["backColor"], ";");
    rules += concat("color: ", tree["foreColor"], ";");
    rules += concat("font-size: ", tree["textFont/fontSize"], "px;");
    return rules;
}

std::string border_rules(const PropertyTree& tree) {
    const PropertyTree border(tree["border"]);
    if (!border["borderEnabled"].truth()) {
        return concat(no_line, square_corners);
    }
    const std::string line = line_rule(border);
    return line + corner_rules(PropertyTree(border["radius"]));
}

std::string image_rule(std::string_view image_name) {
    return concat("background-image: url(", url_of(image_name), ");");
}

std::string z_index_rule(const Value& z_index) {
    return concat("z-index: ", z_index, ";");
}

} // namespace live::style
