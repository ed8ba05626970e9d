/*
 * Looks for the address at which a display's backpack answers, by writing to candidates and seeing
 * whether the write fails. `choose_address` takes a requested address or a free substitute without
 * probing it, and `verify_address` then probes it and may move the display elsewhere. Claims are
 * only consulted here; making them is left to `Backpack::acquire`.
 */
#include "lcd/backpack_search.h"

#include "binding/number.h"
#include "binding/text.h"
#include "binding/wait.h"
#include "platform/i2c.h"

namespace live::lcd {

using bus_manager::is_address_claimed;
using i2c::in_hex;

namespace {
constexpr int neighbours_tried = 15;
constexpr int lowest_backpack_address = 0x20;
constexpr int address_mask = 0x7F;
} // namespace

List BackpackSearch::common_addresses() {
    return List::of({0x27, 0x3F, 0x26, 0x23, 0x20, 0x38, 0x3E, 0x3D, 0x3C});
}

void BackpackSearch::choose_address(const Value& wanted) {
    if (wanted.is_none()) {
        print("No address specified, auto-detecting LCD...");
        address = detect();
        if (address->is_none()) {
            throw Error(RuntimeError, "No LCD found on I2C bus");
        }
        print(concat("LCD auto-detected at ", in_hex(address)));
        return;
    }
    const Value requested = Integer(wanted);
    address = free_address(requested);
    if (address.get() != requested) {
        print(concat("LCD: Address ", in_hex(requested), " already in use, using ", in_hex(address),
                     " instead"));
    }
}

bool BackpackSearch::verify_address() {
    try {
        probe(address);
        return true;
    } catch (const Error& error) {
        if (!error.is(OSError)) {
            print(concat("I2C verification error at ", in_hex(address), ": ", error));
        }
        // Only a missing answer starts a scan; after another error the address stays and the check
        // fails.
        if (!i2c::is_unanswered(error)) {
            return false;
        }
    }
    print(concat("No I2C device detected at ", in_hex(address)));
    print("Scanning for LCD at common addresses...");
    const Value found = scan(address);
    if (found.is_none()) {
        return false;
    }
    address = found;
    return true;
}

Value BackpackSearch::detect() {
    // Fetches the bus itself, so that the host can call `_auto_detect_lcd` before `init`.
    bus = bus_manager::bus();
    return scan();
}

Value BackpackSearch::free_address(const Value& wanted) const {
    if (!is_address_claimed(wanted)) {
        return wanted;
    }
    for (const Value& candidate : candidates.get()) {
        if (!is_address_claimed(candidate)) {
            return candidate;
        }
    }
    for (int distance = 1; distance <= neighbours_tried; ++distance) {
        // The mask wraps within seven bits: from 0x7E, a distance of 2 gives 0x80, hence 0x00,
        // which the lower bound rejects.
        Value neighbour = (wanted + distance) & address_mask;
        if (!is_address_claimed(neighbour) && neighbour >= lowest_backpack_address) {
            return neighbour;
        }
    }
    // Still claimed, so the claim in `Backpack::acquire` is what refuses it.
    return wanted;
}

Value BackpackSearch::scan(const Value& passed_over) const {
    for (const Value& candidate : candidates.get()) {
        if (candidate == passed_over || is_address_claimed(candidate)) {
            continue;
        }
        try {
            probe(candidate);
            return candidate;
        } catch (const Error&) {
            continue;
        }
    }
    return none;
}

void BackpackSearch::probe(const Value& candidate) const {
    // A real write: all eight lines of an expander that answers go low, so probing a claimed
    // address would disturb the display there.
    bus->write(candidate, 0x00);
    sleep(10ms);
}

} // namespace live::lcd
