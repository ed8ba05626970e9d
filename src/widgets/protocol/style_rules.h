// The pieces that the widgets' Qt style sheets are made of.
#pragma once

#include "widgets/protocol/property_tree.h"

#include <string>
#include <string_view>

namespace live::style {

/// Background colour, text colour and font size.
std::string base_rules(const PropertyTree& tree);

/// The border line, then the corner radii.
std::string border_rules(const PropertyTree& tree);

std::string image_rule(std::string_view image_name);
inline constexpr const char* no_image_rule = "background-image: none;";

std::string z_index_rule(const Value& z_index);

} // namespace live::style
