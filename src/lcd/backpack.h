#pragma once

#include "binding/member.h"
#include "lcd/pin_map.h"
#include "lcd/transport.h"
#include "platform/bus_manager.h"

#include <cstdint>

namespace live::lcd {

/// A display's PCF8574 backpack: each byte written to its I2C address sets all eight lines.
class Backpack final : public View, public Transport {
public:
    using View::View;

    /// Records the configuration, and touches no hardware.
    void configure(const Value& requested_address, const Value& pin_map_index);

    void acquire() override;
    void release() override;
    void reset() const override;
    void recover() const override { reset(); }
    void write_nibble(std::uint8_t nibble, Register target) const override;
    void write(std::uint8_t byte, Register target) const override;
    void update_backlight() const override;

    /// The expander byte for these levels, with the backlight as requested.
    std::uint8_t outputs_for(bool rs, bool rw, bool en, std::uint8_t nibble) const;
    /// A write that nothing acknowledges is printed and tried once more. Other errors are thrown.
    void set_outputs(std::uint8_t outputs) const;
    /// Pulses EN. Prints its failures.
    void strobe(std::uint8_t outputs) const;

private:
    bool is_detached() const { return parallel || released; }
    bool has_lock() const { return !lock.object().is_none(); }
    void reset_once() const;

    Member<bool, "_parallel"> parallel{self};
    Member<bool, "_bl"> backlight{self};
    Member<PinMap, "_pm"> pin_map{self};
    Member<Value, "_init_address"> wanted_address{self};
    Member<bus_manager::Bus, "_i2c"> bus{self};
    Member<Value, "addr"> address{self};
    Member<threading::Lock, "_lock"> lock{self}; // none until a set-up has chosen an address
    Member<bool, "_claimed"> claimed{self};
    Member<bool, "_released"> released{self}; // the address may be another's by now
};

} // namespace live::lcd
