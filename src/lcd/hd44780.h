// The instruction set of the HD44780 display controller.
#pragma once

#include <cstdint>

namespace live::hd44780 {

/// What the RS line selects.
enum class Register : bool { instruction, data };

constexpr std::uint8_t clear_display = 0x01;
constexpr std::uint8_t return_home = 0x02;
constexpr std::uint8_t entry_mode_set = 0x04;
constexpr std::uint8_t display_control = 0x08; // without flags: display, cursor and blinking off
constexpr std::uint8_t function_set = 0x20;    // without flags: 4 bits, one line, 5x8 dots
constexpr std::uint8_t set_cgram_address = 0x40;
constexpr std::uint8_t set_ddram_address = 0x80;

constexpr std::uint8_t entry_left = 0x02;
constexpr std::uint8_t entry_no_shift = 0x00;
constexpr std::uint8_t display_on = 0x04;
constexpr std::uint8_t function_two_lines = 0x08;

/// The high halves of a function set, which a controller in 8-bit mode takes as all of it.
constexpr std::uint8_t eight_bit_nibble = 0x3;
constexpr std::uint8_t four_bit_nibble = 0x2;

constexpr int most_rows = 4;
constexpr int glyph_rows = 8;
constexpr std::uint8_t glyph_row_mask = 0x1F;

constexpr std::uint8_t high_nibble(std::uint8_t byte) {
    return byte >> 4;
}

constexpr std::uint8_t low_nibble(std::uint8_t byte) {
    return byte & 0x0F;
}

/// Return home takes no notice of the instruction's lowest bit.
constexpr bool is_return_home(std::uint8_t byte) {
    return (byte & 0xFE) == return_home;
}

/// Clearing and returning home keep the controller busy for 1.52 ms, and all else for 37 µs.
constexpr bool is_slow(std::uint8_t byte, Register target) {
    return target == Register::instruction && (byte == clear_display || is_return_home(byte));
}

/// The controller knows two lines. On glass with four rows, the lower two continue the upper two.
constexpr std::uint8_t move_cursor(std::uint8_t column, std::uint8_t row, std::uint8_t columns) {
    const int row_start = (row % 2 == 0 ? 0x00 : 0x40) + (row < 2 ? 0 : columns);
    return static_cast<std::uint8_t>(set_ddram_address | ((row_start + column) & 0x7F));
}

/// Data that follows goes to one of the eight glyphs, until the cursor is moved.
constexpr std::uint8_t select_glyph(std::uint8_t slot) {
    return static_cast<std::uint8_t>(set_cgram_address | ((slot & 7) << 3));
}

} // namespace live::hd44780
