#pragma once

#include "lcd/hd44780.h"

#include <cstdint>

namespace live::lcd {

using hd44780::Register;

/// The wires between the Pi and the controller's 4-bit interface. Once released, a transport
/// drops all that it is given.
class Transport {
public:
    /// Takes the address or the pins, or throws.
    virtual void acquire() = 0;
    /// Undoes what a set-up that failed may still hold.
    virtual void abandon() {}
    virtual void release() = 0;

    /// Brings the lines to a known state. Prints its failures.
    virtual void reset() const = 0;
    /// What can be done for the lines after a transfer has failed.
    virtual void recover() const {}

    virtual void write_nibble(std::uint8_t nibble, Register target) const = 0;
    virtual void write(std::uint8_t byte, Register target) const {
        write_nibble(hd44780::high_nibble(byte), target);
        write_nibble(hd44780::low_nibble(byte), target);
    }

    /// Switches the backlight as last requested, where there is a line for it.
    virtual void update_backlight() const {}

protected:
    ~Transport() = default;
};

} // namespace live::lcd
