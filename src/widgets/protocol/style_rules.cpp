#include "widgets/protocol/style_rules.h"

#include "binding/text.h"

namespace live::style {

namespace {

constexpr const char* no_line = "border: none;";
constexpr const char* square_corners = "border-radius: 0px;";

std::string line_rule(const PropertyTree& border) {
    return border["borderSize"] > 0 ? fill("border: <borderSize>px solid <borderColor>;", border)
                                    : no_line;
}

std::string corner_rules(const PropertyTree& radius) {
    if (!radius["enabled"].truth()) {
        return square_corners;
    }
    return fill("border-top-left-radius: <topLeft>px;"
                "border-top-right-radius: <topRight>px;"
                "border-bottom-left-radius: <bottomLeft>px;"
                "border-bottom-right-radius: <bottomRight>px;",
                radius);
}

/// Unquoted, any other character makes Qt discard the whole sheet, or lets the name add rules.
std::string url_of(std::string_view name) {
    constexpr std::string_view harmless = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789 _-./:";
    // A bare line break ends a quoted text too soon.
    constexpr std::string_view escaped = "\\\"\n\r\f";
    if (name.find_first_not_of(harmless) == std::string_view::npos) {
        return std::string(name);
    }
    std::string quoted = "\"";
    for (const char character : name) {
        if (escaped.find(character) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + '"';
}

} // namespace

std::string fill(std::string_view pattern, const PropertyTree& tree) {
    std::string text;
    for (auto open = pattern.find('<'); open != std::string_view::npos; open = pattern.find('<')) {
        const auto close = pattern.find('>', open);
        text += pattern.substr(0, open);
        text += tree[pattern.substr(open + 1, close - open - 1)].str();
        pattern.remove_prefix(close + 1);
    }
    return text += pattern;
}

std::string base_rules(const PropertyTree& tree) {
    return fill("background-color: <backColor>;"
                "color: <foreColor>;"
                "font-size: <textFont/fontSize>px;",
                tree);
}

std::string border_rules(const PropertyTree& tree) {
    const PropertyTree border(tree["border"]);
    if (!border["borderEnabled"].truth()) {
        return concat(no_line, square_corners);
    }
    const std::string line = line_rule(border);
    return line + corner_rules(PropertyTree(border["radius"]));
}

std::string border_block(std::string_view selector, const PropertyTree& tree) {
    return concat(selector, " { ", border_rules(tree), " } ");
}

std::string image_rule(std::string_view image_name) {
    return concat("background-image: url(", url_of(image_name), ");");
}

std::string z_index_rule(const Value& z_index) {
    return concat("z-index: ", z_index, ";");
}

} // namespace live::style
