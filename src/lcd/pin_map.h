#pragma once

#include "binding/containers.h"
#include "binding/number.h"

#include <array>
#include <cstdint>

namespace live::lcd {

/// How a backpack is wired: a dict from the name of each line to the expander output that drives
/// it.
class PinMap : public View {
public:
    using View::View;

    static constexpr std::array data_lines{"D4", "D5", "D6", "D7"};

    /// The wirings that are sold.
    static List common() {
        return List::of({wiring(0, 1, 2, 3, 4), wiring(0, 1, 3, 2, 4), wiring(4, 5, 6, 7, 0)});
    }

    /// The line's bit in an expander byte, or 0 if it is to be low.
    std::uint8_t bit(const char* line, bool high = true) const {
        return static_cast<std::uint8_t>(high ? 1U << Integer(self[line]).clamped(0, 7) : 0);
    }

private:
    static Dict wiring(int rs, int rw, int en, int backlight, int first_data) {
        Dict outputs = Dict::of({{"RS", rs}, {"RW", rw}, {"EN", en}, {"BL", backlight}});
        for (const char* line : data_lines) {
            outputs.set(line, first_data++);
        }
        return outputs;
    }
};

} // namespace live::lcd
