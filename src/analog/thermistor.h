// An NTC thermistor on the measured side of a voltage divider.
#pragma once

#include <cmath>
#include <optional>

namespace live::thermistor {

inline constexpr double series_ohms = 10'000;
inline constexpr double nominal_ohms = 10'000;
inline constexpr double nominal_kelvin = 298.15;
inline constexpr double b_value_kelvin = 3950;
inline constexpr double kelvin_at_zero_celsius = 273.15;

/// By the B-parameter equation, from two samples of the divider as shares of its supply: the first
/// stands for the thermistor's side, and the second for the series resistor's.
/// Nothing where they give no resistance above zero.
inline std::optional<double> celsius(double first_share, double second_share) {
    const double series_share = 1 - second_share;
    if (series_share == 0) {
        return std::nullopt;
    }
    const double relative = first_share * series_ohms / series_share / nominal_ohms;
    if (relative <= 0) {
        return std::nullopt;
    }
    const double per_kelvin = 1 / nominal_kelvin + 1 / b_value_kelvin * std::log(relative);
    if (per_kelvin == 0) {
        return std::nullopt;
    }
    return 1 / per_kelvin - kelvin_at_zero_celsius;
}

} // namespace live::thermistor
