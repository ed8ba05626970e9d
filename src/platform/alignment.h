// The nine alignment names, "TopLeft" to "BottomRight".
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace live {

struct Alignment {
    enum class Vertical { top, middle, bottom };
    enum class Horizontal { left, center, right };

    /// Names are matched exactly, letter case included.
    static constexpr std::optional<Alignment> named(std::string_view name) {
        constexpr std::array<std::string_view, 9> names{
            "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "MiddleCenter",
            "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return Alignment{static_cast<Vertical>(i / 3), static_cast<Horizontal>(i % 3)};
            }
        }
        return std::nullopt;
    }

    /// Picks from three choices, given from top to bottom.
    template <class T> constexpr T vertically(T top, T middle, T bottom) const {
        return vertical == Vertical::top ? top : vertical == Vertical::middle ? middle : bottom;
    }

    /// Picks from three choices, given from left to right.
    template <class T> constexpr T horizontally(T left, T center, T right) const {
        return horizontal == Horizontal::left     ? left
               : horizontal == Horizontal::center ? center
                                                  : right;
    }

    Vertical vertical;
    Horizontal horizontal;
};

} // namespace live
