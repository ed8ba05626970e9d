#pragma once

#include "binding/member.h"
#include "binding/number.h"
#include "lcd/backpack.h"
#include "lcd/parallel_port.h"
#include "platform/qt/object.h"

#include <chrono>
#include <cstdint>

namespace live::lcd {

/// From a clear to the `cleared` signal, or to a software reset's return home.
constexpr std::chrono::milliseconds clear_delay{3};

/// The low eight bits of `int(number)`, in two's complement.
std::uint8_t low_byte(const Value& number);

/// The Qt object that carries a display's signals.
class SignalHolder : public qt::Object {
public:
    using Object::Object;

    qt::Signal<"backlightChanged", bool> backlight_changed{self};
    qt::Signal<"textWritten", std::string> text_written{self};
    qt::Signal<"cursorMoved", Value, Value> cursor_moved{self};
    qt::Signal<"cleared"> cleared{self};
};

/// A character display, on whichever transport. It keeps no copy of what the glass shows.
class Display : public View {
public:
    using View::View;

    /// Touches no hardware: that waits for `init`.
    void configure(const Arguments& given);

    void init();
    bool ensure_hardware_setup();
    void software_reset();
    void cleanup();

    void clear();
    void set_cursor(const Value& column, const Value& row);
    void write(const Value& text);
    void write_at(const Value& row, const Value& column, const Value& text) const;
    void create_char(const Value& slot, const Value& bitmap);
    void set_backlight(bool on);

    bool is_backlight_on() const { return backlight; }
    bool is_initialized() const { return initialized; }
    Value get_rows() const { return rows; }
    Value get_cols() const { return columns; }
    void set_rows(const Integer& count) { rows = count; }
    void set_cols(const Integer& count) { columns = count; }

    void send(std::uint8_t byte, Register target);
    void command(std::uint8_t instruction) { send(instruction, Register::instruction); }
    void data(std::uint8_t byte) { send(byte, Register::data); }

    // What the timers call.
    void announce_cleared() const;
    void finish_software_reset();

private:
    Transport& transport();
    void transfer(std::uint8_t byte, Register target);
    void enter_four_bit_mode();
    void release_hardware();

    Backpack backpack{self};
    ParallelPort parallel_port{self};

    Member<bool, "_parallel"> parallel{self};
    Member<bool, "_hardware_setup_done"> set_up{self};
    Member<bool, "_initialized"> initialized{self};
    Member<bool, "_home_pending"> home_pending{self}; // the last byte was a software reset's clear
    Member<bool, "_bl"> backlight{self};
    Member<Value, "cols"> columns{self};
    Member<Value, "rows"> rows{self};
    Member<SignalHolder, "signals"> signals{self};
};

} // namespace live::lcd
