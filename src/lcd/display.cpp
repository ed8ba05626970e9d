/*
 * Turns calls for text, cursor and backlight into controller bytes and Qt signals. Bytes pass from
 * `command` or `data` through `send` and `transfer` to the backpack or the parallel port,
 * whichever `_parallel` selects. The first `init` acquires the hardware and runs the full power-on
 * sequence; once that has succeeded, a further one only clears, and a timer sends the return home.
 * `cleanup` gives the hardware back, so that `init` starts afresh.
 */
#include "lcd/display.h"

#include "binding/error_line.h"
#include "binding/wait.h"
#include "lcd/census.h"
#include "platform/qt/timer.h"

#include <algorithm>

namespace live::lcd {

using namespace hd44780;

namespace {

/// The nearest of `count` places, or the first if there is none.
Value clamped(const Value& position, const Value& count) {
    const Value wanted = Integer(position);
    // With 16 places, 20 becomes 15 and -3 becomes 0. With none, `count - 1` is -1 and the outer
    // maximum gives 0.
    return std::max<Value>(0, std::min(wanted, count - 1));
}

} // namespace

std::uint8_t low_byte(const Value& number) {
    // 300 gives 44, and -1 gives 255.
    return (Value(Integer(number)) & 0xFF).as<std::uint8_t>();
}

void Display::configure(const Arguments& given) {
    initialized = false;
    set_up = false;
    home_pending = false;
    columns = Integer(given["cols"]);
    rows = Integer(given["rows"]);
    backlight = given["backlight"].truth();
    parallel = !given["rs_pin"].is_none();
    backpack.configure(given["address"], given["pmap_index"]);
    parallel_port.configure(given);
    signals = SignalHolder(this_module().get<"LCDSignalEmitter">()());
}

void Display::init() {
    if (initialized) {
        software_reset();
        return;
    }
    if (!ensure_hardware_setup()) {
        print("LCD init failed: hardware setup unsuccessful");
        return;
    }
    sleep(50ms); // >40 ms from power-on
    enter_four_bit_mode();
    // Two or more rows send 0x28, one row 0x20.
    command(rows.get() > 1 ? function_set | function_two_lines : function_set);
    sleep(1ms);
    command(display_control);
    dispatch<"clear">();
    command(entry_mode_set | entry_left | entry_no_shift);
    command(display_control | display_on);
    // Set last: if a step throws, the next `init` repeats the sequence without acquiring the
    // hardware again.
    initialized = true;
}

// Three nibbles lead to 8-bit mode from any state, even from the middle of a byte.
void Display::enter_four_bit_mode() {
    for (int i = 0; i < 3; ++i) {
        transport().write_nibble(eight_bit_nibble, Register::instruction);
        sleep(5ms); // >4.1 ms
    }
    transport().write_nibble(four_bit_nibble, Register::instruction);
    sleep(1ms);
}

bool Display::ensure_hardware_setup() {
    if (set_up) {
        return true;
    }
    try {
        transport().acquire();
        Census().add_display();
        transport().reset();
    } catch (const Error& error) {
        transport().abandon();
        print_error_line("LCD hardware setup failed:", error);
        return false;
    }
    set_up = true;
    return true;
}

void Display::software_reset() {
    try {
        home_pending = true;
        // Goes through `transfer` because `send` would reset `home_pending`.
        transfer(clear_display, Register::instruction);
        qt::Timer::single_shot(clear_delay, bound<"_finish_software_reset">());
    } catch (const Error&) {
        // The controller may be left in the middle of a byte, which only a full `init` mends.
        initialized = false;
        home_pending = false;
        transport().recover();
    }
}

void Display::finish_software_reset() {
    shielded([&] {
        try {
            // A byte passed to `send` since the clear, or a `cleanup`, has reset the flag; the
            // late timer then leaves the cursor alone.
            if (home_pending) {
                command(return_home);
            }
        } catch (const Error&) {
            initialized = false;
        }
    });
}

void Display::cleanup() {
    try_finally([&] { with_error_line("Cleanup warning:", [&] { release_hardware(); }); },
                [&] {
                    initialized = false;
                    set_up = false;
                    home_pending = false;
                });
}

void Display::release_hardware() {
    if (!set_up) {
        return;
    }
    // Blanking needs the address or pins still held, so it precedes the release; its failure must
    // not prevent that.
    if (initialized) {
        ignoring_errors([&] {
            command(display_control);
            dispatch<"clear">();
        });
    }
    transport().release();
    Census().remove_display();
}

void Display::clear() {
    command(clear_display);
    qt::Timer::single_shot(clear_delay, bound<"_announce_cleared">());
}

void Display::announce_cleared() const {
    shielded([&] { signals->cleared.emit(); });
}

void Display::set_cursor(const Value& column, const Value& row) {
    const Value x = clamped(column, columns);
    const Value y = clamped(row, rows);
    // `rows` may be set beyond what the controller's layout covers: with 6 rows, row 5 passes the
    // clamp and ends here.
    if (y >= most_rows) {
        throw Error(IndexError, "list index out of range");
    }
    // On 20 columns, column 3 of row 2 is 0x80 | (20 + 3), which is 0x97.
    command(move_cursor(low_byte(x), low_byte(y), low_byte(columns)));
    signals->cursor_moved.emit(x, y);
}

void Display::write(const Value& text) {
    const std::string characters = text.str();
    for (const char32_t code : code_points(characters)) {
        // Keeps the low byte of the code point: U+20AC is sent as 0xAC.
        data(static_cast<std::uint8_t>(code));
    }
    sleep(2s);
    signals->text_written.emit(characters);
}

void Display::write_at(const Value& row, const Value& column, const Value& text) const {
    // The order of the two coordinates switches here: `set_cursor` takes the column first.
    dispatch<"set_cursor">(column, row);
    dispatch<"write">(text);
}

void Display::create_char(const Value& slot, const Value& bitmap) {
    command(select_glyph(low_byte(slot)));
    for (int row = 0; row < glyph_rows; ++row) {
        data(low_byte(bitmap[row]) & glyph_row_mask);
    }
}

void Display::set_backlight(bool on) {
    // Stored first, as the backpack builds its byte from `_bl`.
    backlight = on;
    transport().update_backlight();
    signals->backlight_changed.emit(on);
}

void Display::send(std::uint8_t byte, Register target) {
    home_pending = false; // it would undo what this byte does to the cursor
    transfer(byte, target);
}

void Display::transfer(std::uint8_t byte, Register target) {
    transport().write(byte, target);
    if (is_slow(byte, target)) {
        sleep(2ms);
    }
}

Transport& Display::transport() {
    if (parallel) {
        return parallel_port;
    }
    return backpack;
}

} // namespace live::lcd
