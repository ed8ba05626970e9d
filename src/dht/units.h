// Temperatures in "F" and "K". Every other unit word means degrees Celsius.
#pragma once

#include <string_view>

namespace live::dht {

inline constexpr double zero_celsius_in_kelvin = 273.15;

constexpr double from_celsius(double celsius, std::string_view unit) {
    if (unit == "F") {
        return celsius * 9 / 5 + 32;
    }
    return unit == "K" ? celsius + zero_celsius_in_kelvin : celsius;
}

constexpr double to_celsius(double temperature, std::string_view unit) {
    if (unit == "F") {
        return (temperature - 32) * 5 / 9;
    }
    return unit == "K" ? temperature - zero_celsius_in_kelvin : temperature;
}

} // namespace live::dht
