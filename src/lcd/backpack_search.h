#pragma once

#include "binding/containers.h"
#include "binding/member.h"
#include "platform/bus_manager.h"

namespace live::lcd {

/// Finds the address of a display's backpack. Its scans pass over addresses that are claimed.
class BackpackSearch : public View {
public:
    using View::View;

    /// Where backpacks are usually found, the likeliest first.
    static List common_addresses();

    /// Sets the display's address: to the one wanted or a substitute, or for none by detection.
    void choose_address(const Value& wanted);
    /// Whether a device answers at the display's address, which moves if one answers elsewhere.
    bool verify_address();

    /// The first free candidate that answers, or none.
    Value detect();
    /// `wanted` if it is free, else the first free substitute, else `wanted` after all.
    Value free_address(const Value& wanted) const;

private:
    Value scan(const Value& passed_over = none) const;
    void probe(const Value& candidate) const;

    Member<Value, "_COMMON_LCD_ADDRESSES"> candidates{self}; // of the class
    Member<bus_manager::Bus, "_i2c"> bus{self};
    Member<Value, "addr"> address{self};
};

} // namespace live::lcd
