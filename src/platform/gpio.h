// The Raspberry Pi's pins, through the host's `RPi.GPIO`.
//
// Pins and settings are Values: most components hand on what the host gave them, and leave it to
// the GPIO layer to refuse it in its own words.
#pragma once

#include "binding/module.h"
#include "binding/view.h"

namespace live::gpio {

enum class Level : bool { low, high };
enum class Pull { up, down, off };
enum class Edge { rising, falling, both };

constexpr Level level_for(bool high) {
    return high ? Level::high : Level::low;
}

/// The GPIO layer's own values: `GPIO.HIGH`, `GPIO.PUD_UP`, `GPIO.RISING` and so on.
Value constant(Level level);
Value constant(Pull pull);
Value constant(Edge edge);

/// Imports the GPIO layer, as the module's `GPIO`. Call it while the module loads.
void load(const Module& module);

/// The numbering mode, or none while none is set.
Value mode();
void set_mode(const Value& mode);
void select_bcm();
/// Leaves a numbering mode that the host has chosen alone.
void select_bcm_unless_set();
void disable_warnings();

void set_up_output(const Value& pin);
void set_up_output(const Value& pin, Level initial);
void set_up_input(const Value& pin);
void set_up_input(const Value& pin, Pull pull);
void set_up_input(const Value& pin, const Value& pull);

void output(const Value& pin, Level level);
/// 0 or 1. An output reads as the level that it is driven at.
int input(const Value& pin);

/// Reads one pin in a tight loop: all that `input` looks up at each call is looked up once.
class Probe {
public:
    explicit Probe(Value pin);

    Level level() const { return level_for(input_(pin_).truth()); }

private:
    Value input_;
    Value pin_;
};

/// The callback runs on the GPIO layer's event thread, and is given the pin. An exit request that
/// leaves it is dropped; any other error goes on to the layer, which prints it.
void add_event_detect(const Value& pin, const Value& edge, const Value& callback,
                      const Value& bounce_time_ms);
void remove_event_detect(const Value& pin);

void clean_up(const Value& pin);
/// Releases every pin of the process, and forgets the numbering mode.
void clean_up_all();

/// Software PWM. A pin has at most one, and freeing it stops that pin's PWM, whoever runs it then.
/// A frequency that the layer would take but cannot run (NaN, infinite, or beyond a C float,
/// period included) is refused here with a ValueError; any other goes to the layer as given.
class Pwm : public View {
public:
    using View::View;
    static Pwm create(const Value& pin, const Value& frequency_hz);

    void start(const Value& duty_percent) const;
    void change_duty_cycle(const Value& duty_percent) const;
    void change_frequency(const Value& frequency_hz) const;
    void stop() const;
};

} // namespace live::gpio
