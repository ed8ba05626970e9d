/*
 * Drives the display through an I2C expander, where one byte sets all eight lines. `acquire`
 * settles, checks and claims an address and takes its lock; `write` then holds that lock for a
 * whole byte. A nibble reaches the bus through `strobe` and `set_outputs`. Once `release` has run,
 * or in parallel mode, the writes quietly do nothing.
 */
#include "lcd/backpack.h"

#include "binding/error_line.h"
#include "binding/module.h"
#include "binding/wait.h"
#include "lcd/backpack_search.h"
#include "platform/i2c.h"

namespace live::lcd {

namespace {
constexpr std::uint8_t all_low = 0x00;
constexpr int reset_attempts = 3;
constexpr int reset_pulses = 3;
} // namespace

void Backpack::configure(const Value& requested_address, const Value& pin_map_index) {
    const Value known = this_module().get<"_COMMON_PMAPS">();
    // Clamping first brings a number of any size into range, and both ends then fail the test
    // below. With four maps, 9 becomes 4 and -7 becomes -1, and either selects map 0.
    const std::int64_t index = Integer(pin_map_index).clamped(-1, known.size());
    pin_map = PinMap(known[index >= 0 && index < known.size() ? index : 0]);
    wanted_address = requested_address;
    claimed = false;
    released = false;
    keep({{"_lock", none}, {"_i2c", none}, {"addr", none}});
}

void Backpack::acquire() {
    BackpackSearch search(self);
    // `verify_address` probes through this bus, so it is fetched first.
    bus = bus_manager::bus();
    search.choose_address(wanted_address);
    const Value chosen = address;
    lock = bus_manager::address_lock(chosen);
    if (!search.verify_address()) {
        throw Error(RuntimeError, concat("No I2C device found at ", i2c::in_hex(address)));
    }
    // The check may have moved the display, say from 0x27 to 0x3F; the lock has to be that of the
    // address finally used.
    if (address.get() != chosen) {
        lock = bus_manager::address_lock(address);
    }
    if (!bus_manager::claim_address(address)) {
        released = true; // the address is another user's: nothing is to reach it from here
        throw Error(RuntimeError, concat("I2C address ", i2c::in_hex(address), " already in use"));
    }
    // Set only after success, so that `release` gives up no claim of another user.
    claimed = true;
    released = false;
}

void Backpack::release() {
    // Has to come before `released` is set, after which `set_outputs` writes nothing.
    ignoring_errors([&] { lock->hold([&] { set_outputs(all_low); }); });
    released = true;
    if (claimed) {
        bus_manager::release_address(address);
        claimed = false;
    }
}

void Backpack::reset() const {
    if (is_detached()) {
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            lock->hold([&] { reset_once(); });
            return;
        } catch (const Error& error) {
            // Only an OSError is retried, and the third failure is printed rather than thrown.
            // Unanswered writes do not get this far, as `set_outputs` deals with them itself.
            if (!error.is(OSError) || attempt == reset_attempts) {
                print_error_line("Hardware reset warning:", error);
                return;
            }
        }
        print(concat("Hardware reset attempt ", attempt, " failed, retrying..."));
        sleep(50ms);
    }
}

void Backpack::reset_once() const {
    set_outputs(all_low);
    sleep(10ms);
    const std::uint8_t idle = pin_map->bit("BL", backlight);
    set_outputs(idle);
    sleep(10ms);
    for (int pulse = 0; pulse < reset_pulses; ++pulse) {
        set_outputs(idle | pin_map->bit("EN"));
        sleep(1ms);
        set_outputs(idle);
        sleep(1ms);
    }
}

void Backpack::write_nibble(std::uint8_t nibble, Register target) const {
    const std::uint8_t outputs = outputs_for(target == Register::data, false, false, nibble);
    set_outputs(outputs); // RS has to settle before EN rises
    strobe(outputs);
}

void Backpack::write(std::uint8_t byte, Register target) const {
    if (is_detached()) {
        return;
    }
    // A released display drops the byte above; one that was never set up throws.
    if (!has_lock()) {
        throw Error(AttributeError, "init() must come first: the display has no I2C address yet");
    }
    lock->hold([&] { Transport::write(byte, target); });
}

void Backpack::update_backlight() const {
    if (is_detached() || !has_lock()) {
        return;
    }
    // No strobe: the controller would take it for half a byte, and pair all later nibbles wrongly.
    with_error_line("Strobe error:",
                    [&] { lock->hold([&] { set_outputs(outputs_for(false, false, false, 0)); }); });
}

std::uint8_t Backpack::outputs_for(bool rs, bool rw, bool en, std::uint8_t nibble) const {
    const PinMap map = pin_map;
    std::uint8_t outputs =
        map.bit("RS", rs) | map.bit("RW", rw) | map.bit("EN", en) | map.bit("BL", backlight);
    // The first name in `data_lines` gets the lowest bit: nibble 0b0101 raises the first and third
    // lines.
    for (const char* line : PinMap::data_lines) {
        outputs |= map.bit(line, (nibble & 1) != 0);
        nibble >>= 1;
    }
    return outputs;
}

void Backpack::set_outputs(std::uint8_t outputs) const {
    if (is_detached()) {
        return;
    }
    try {
        bus->write(address, outputs);
    } catch (const Error& error) {
        if (!i2c::is_unanswered(error)) {
            throw;
        }
        print(concat("LCD I2C error at ", i2c::in_hex(address), ": ", error));
        sleep(10ms);
        ignoring_errors([&] { bus->write(address, outputs); });
    }
}

void Backpack::strobe(std::uint8_t outputs) const {
    if (is_detached()) {
        return;
    }
    with_error_line("Strobe error:", [&] {
        const std::uint8_t enable = pin_map->bit("EN");
        set_outputs(outputs | enable);
        sleep(1ms);
        // The controller takes the nibble as EN falls. The pause after it covers the 37 µs of an
        // ordinary instruction; `Display::transfer` waits longer for slow ones.
        set_outputs(static_cast<std::uint8_t>(outputs & ~enable));
        sleep(500us);
    });
}

} // namespace live::lcd
