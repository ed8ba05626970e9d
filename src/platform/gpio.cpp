#include "platform/gpio.h"

#include "binding/error.h"
#include "binding/import.h"
#include "binding/text.h"
#include "platform/partial.h"

#include <cmath>
#include <limits>

namespace live::gpio {

namespace {

constinit Import layer{"RPi.GPIO"};

// Every pin write needs one of these, so they are looked up once.
constinit Global low_level;
constinit Global high_level;

// The layer holds a frequency, and the period of its PWM thread (1000 / f ms), as C floats. It
// takes any frequency above 0, but where one of the two is NaN or infinite there, its thread spins
// a core for good or sleeps without end.
constexpr double highest_frequency_hz = std::numeric_limits<float>::max();
constexpr double lowest_frequency_hz = 1000 / highest_frequency_hz;

void require_playable(const Value& frequency_hz) {
    double hz = 0;
    try {
        hz = frequency_hz.as<double>();
    } catch (const Error&) {
        return; // the layer refuses it in its own words
    }
    if (!std::isfinite(hz)) {
        throw Error(ValueError, concat("frequency must be a finite number, not ", hz));
    }
    // The limits in full, as the value is: rounded, they could read as if it were within them.
    if (hz > highest_frequency_hz) {
        throw Error(ValueError,
                    concat("frequency must be at most ", highest_frequency_hz, ", not ", hz));
    }
    if (hz > 0 && hz < lowest_frequency_hz) {
        throw Error(ValueError,
                    concat("frequency must be at least ", lowest_frequency_hz, ", not ", hz));
    }
}

// The layer's one event thread serves every pin. An exit request that leaves a callback has the
// layer try to end the interpreter from that thread, which then waits for good: no callback of any
// pin runs again, while the rest of the program goes on. So every callback is handed over inside
// this call, which drops the request, as `shielded` does on any thread but the main one.
constinit Global exit_dropping_call;

void call_dropping_exit(const Value& callback, const Value& channel) {
    try {
        callback(channel);
    } catch (const Interrupt& interrupt) {
        if (!interrupt.is_exit_request()) {
            throw;
        }
    }
}

/// The callback, made to drop an exit request. What is not callable goes as it is, for the layer
/// to refuse in its own words.
Value dropping_exit(const Value& callback) {
    if (!callback.is_callable()) {
        return callback;
    }
    return partial(exit_dropping_call.object(), callback);
}

} // namespace

Value constant(Level level) {
    return (level == Level::high ? high_level : low_level).object();
}

Value constant(Pull pull) {
    if (pull == Pull::off) {
        return layer.get<"PUD_OFF">();
    }
    return pull == Pull::up ? layer.get<"PUD_UP">() : layer.get<"PUD_DOWN">();
}

Value constant(Edge edge) {
    if (edge == Edge::both) {
        return layer.get<"BOTH">();
    }
    return edge == Edge::rising ? layer.get<"RISING">() : layer.get<"FALLING">();
}

void load(const Module& module) {
    module.add("GPIO", layer.load());
    low_level = layer.get<"LOW">();
    high_level = layer.get<"HIGH">();
    exit_dropping_call =
        detail::make_function("_call_dropping_exit", detail::adapt<void>(call_dropping_exit),
                              {"callback", "channel"}, nullptr);
}

Value mode() {
    return layer.call<"getmode">();
}

void set_mode(const Value& mode) {
    layer.call<"setmode">(mode);
}

void select_bcm() {
    set_mode(layer.get<"BCM">());
}

void select_bcm_unless_set() {
    if (mode().is_none()) {
        select_bcm();
    }
}

void disable_warnings() {
    layer.call<"setwarnings">(false);
}

void set_up_output(const Value& pin) {
    layer.call<"setup">(pin, layer.get<"OUT">());
}

void set_up_output(const Value& pin, Level initial) {
    layer.call<"setup">(pin, layer.get<"OUT">(), named<"initial">(constant(initial)));
}

void set_up_input(const Value& pin) {
    layer.call<"setup">(pin, layer.get<"IN">());
}

void set_up_input(const Value& pin, Pull pull) {
    set_up_input(pin, constant(pull));
}

void set_up_input(const Value& pin, const Value& pull) {
    layer.call<"setup">(pin, layer.get<"IN">(), named<"pull_up_down">(pull));
}

void output(const Value& pin, Level level) {
    layer.call<"output">(pin, constant(level));
}

int input(const Value& pin) {
    return layer.call<"input">(pin).as<int>();
}

Probe::Probe(Value pin) : input_(layer.get<"input">()), pin_(std::move(pin)) {}

void add_event_detect(const Value& pin, const Value& edge, const Value& callback,
                      const Value& bounce_time_ms) {
    layer.call<"add_event_detect">(pin, edge, named<"callback">(dropping_exit(callback)),
                                   named<"bouncetime">(bounce_time_ms));
}

void remove_event_detect(const Value& pin) {
    layer.call<"remove_event_detect">(pin);
}

void clean_up(const Value& pin) {
    layer.call<"cleanup">(pin);
}

void clean_up_all() {
    layer.call<"cleanup">();
}

Pwm Pwm::create(const Value& pin, const Value& frequency_hz) {
    require_playable(frequency_hz);
    return Pwm(layer.call<"PWM">(pin, frequency_hz));
}

void Pwm::start(const Value& duty_percent) const {
    self.call<"start">(duty_percent);
}

void Pwm::change_duty_cycle(const Value& duty_percent) const {
    self.call<"ChangeDutyCycle">(duty_percent);
}

void Pwm::change_frequency(const Value& frequency_hz) const {
    require_playable(frequency_hz);
    self.call<"ChangeFrequency">(frequency_hz);
}

void Pwm::stop() const {
    self.call<"stop">();
}

} // namespace live::gpio
