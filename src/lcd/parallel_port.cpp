/*
 * Claims, drives and gives back the GPIO lines of a display in 4-bit mode. configure stores the
 * pins, and acquire checks them against the shared census, sets them up as low outputs and
 * registers them there. The acquired flag gates reset, write_nibble and release, so these do
 * nothing before acquire has set up the pins or after release has given them back.
 */
#include "lcd/parallel_port.h"

#include "binding/error_line.h"
#include "binding/wait.h"
#include "lcd/census.h"
#include "platform/gpio.h"

#include <string>

namespace live::lcd {

using gpio::Level;

namespace {

// Gathers the clashes before it throws, so that one error names them all, sorted and once each.
// With 7 and 8 in use, a request for 8, 7 and 25 is refused with {7, 8}.
void refuse_pins_in_use(const std::vector<Value>& pins) {
    const Set in_use = Census().pins();
    const List conflicts;
    for (const Value& pin : pins) {
        if (in_use.contains(pin) && !conflicts.contains(pin)) {
            conflicts.append(pin);
        }
    }
    if (conflicts.empty()) {
        return;
    }
    conflicts.sort();
    std::string listed;
    for (const Value& pin : conflicts) {
        listed += concat(listed.empty() ? "" : ", ", pin);
    }
    throw Error(RuntimeError,
                concat("GPIO pins {", listed, "} already in use by another LCD instance"));
}

/// Without a numbering mode, no component could set up a pin again.
void clean_up_all_but_the_mode() {
    // Read before the clean-up, which forgets the mode.
    const Value mode = gpio::mode();
    gpio::clean_up_all();
    if (!mode.is_none()) {
        gpio::set_mode(mode);
    }
}

} // namespace

void ParallelPort::configure(const Arguments& given) {
    acquired = false;
    if (given["rs_pin"].is_none()) {
        return;
    }
    for (const char* line : {"rs", "en", "d4", "d5", "d6", "d7", "rw"}) {
        self.set(line, given[concat(line, "_pin")]);
    }
}

void ParallelPort::acquire() {
    const std::vector<Value> pins = all_pins();
    // Checked before the first set-up, which would pull another display's line low.
    refuse_pins_in_use(pins);
    for (const Value& pin : pins) {
        gpio::set_up_output(pin, Level::low);
    }
    acquired = true;
    for (const Value& pin : pins) {
        Census().pins().add(pin);
    }
}

void ParallelPort::release() {
    if (!acquired) {
        return;
    }
    const std::vector<Value> pins = all_pins();
    const auto give_back = [&] {
        for (const Value& pin : pins) {
            // Errors are dropped pin by pin, so that one failing pin does not keep the others
            // high.
            ignoring_errors([&] { gpio::output(pin, Level::low); });
        }
        const Census census;
        for (const Value& pin : pins) {
            census.pins().discard(pin);
        }
        if (!census.has_several_displays()) {
            clean_up_all_but_the_mode();
        }
    };
    // The flag falls even when giving back fails, so a second release does nothing.
    try_finally([&] { with_error_line("GPIO cleanup warning:", give_back); },
                [&] { acquired = false; });
}

void ParallelPort::reset() const {
    if (!acquired) {
        return;
    }
    with_error_line("Parallel hardware reset warning:", [&] {
        gpio::output(rs, Level::low);
        gpio::output(en, Level::low);
        if (has_rw()) {
            gpio::output(rw, Level::low);
        }
        for (const Value& pin : data_pins()) {
            gpio::output(pin, Level::low);
        }
    });
}

void ParallelPort::write_nibble(std::uint8_t nibble, Register target) const {
    if (!acquired) {
        return;
    }
    gpio::output(rs, gpio::level_for(target == Register::data));
    if (has_rw()) {
        gpio::output(rw, Level::low);
    }
    // The lowest bit goes to d4: nibble 0b0101 raises d4 and d6.
    for (const Value& pin : data_pins()) {
        gpio::output(pin, gpio::level_for((nibble & 1) != 0));
        nibble >>= 1;
    }
    // The controller takes the nibble when EN falls, so the register and data lines must be set
    // before this pulse.
    gpio::output(en, Level::high);
    sleep(1ms);
    gpio::output(en, Level::low);
}

std::vector<Value> ParallelPort::all_pins() const {
    std::vector<Value> pins{rs, en, d4, d5, d6, d7};
    if (has_rw()) {
        pins.emplace_back(rw);
    }
    return pins;
}

} // namespace live::lcd
