// From a colour to the duties of three pins.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace live::rgb {

constexpr int full_level = 255;

/// Red, green and blue, each from 0 to `full_level`.
using Colour = std::array<int, 3>;

/// From 0 to 1. NaN is dark.
inline double limited_brightness(double brightness) {
    return std::isnan(brightness) ? 0.0 : std::clamp(brightness, 0.0, 1.0);
}

/// A common anode lights while its pin is low.
constexpr int dark_duty(bool common_anode) {
    return common_anode ? 100 : 0;
}

/// In percent.
inline double duty(double level, double brightness, bool common_anode) {
    const double lit = std::max(0.0, std::min(level / full_level * brightness * 100.0, 100.0));
    return common_anode ? 100.0 - lit : lit;
}

} // namespace live::rgb
