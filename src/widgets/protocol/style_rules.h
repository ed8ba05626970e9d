// The pieces that the widgets' Qt style sheets are made of.
#pragma once

#include "widgets/protocol/property_tree.h"

#include <string>
#include <string_view>

namespace live::style {

/// `pattern`, with each `<path>` replaced by the text form of that property, from left to right.
std::string fill(std::string_view pattern, const PropertyTree& tree);

/// Background colour, text colour and font size.
std::string base_rules(const PropertyTree& tree);

/// The border line, then the corner radii.
std::string border_rules(const PropertyTree& tree);

/// The same, as a block for the widgets of one Qt class.
std::string border_block(std::string_view selector, const PropertyTree& tree);

std::string image_rule(std::string_view image_name);
inline constexpr const char* no_image_rule = "background-image: none;";

std::string z_index_rule(const Value& z_index);

} // namespace live::style
