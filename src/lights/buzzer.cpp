/*
 * Sounds a buzzer by holding its pin or by running a PWM wave, and blocks the caller until the
 * sound ends. play_tone and play_buzz lead to sound, which starts the noise, waits and silences
 * it. wait polls the stop flag that stop_buzz raises from another thread; play_buzz lowers it
 * again before it starts. After cleanup the PWM is gone, and tone_on does nothing.
 */
#include "lights/buzzer.h"

#include "binding/error.h"
#include "binding/text.h"
#include "binding/wait.h"

namespace live {

namespace {

// A wave is muted by a duty of 0 and keeps running, so the next tone need not start it again.
constexpr double sounding_duty = 50.0;
constexpr double silent_duty = 0.0;
// A stop request is noticed after about this long at the latest, and a sound may overrun its time
// by as much.
constexpr auto poll_step = 10ms;

// Case and outer spaces do not matter: " active " becomes "ACTIVE", the form that is() compares
// with.
std::string checked_type(const Value& buzzer_type) {
    std::string name = upper_case(stripped(buzzer_type.str()));
    if (name != Buzzer::active && name != Buzzer::passive) {
        throw Error(ValueError, "buzzer_type must be 'ACTIVE' or 'PASSIVE'");
    }
    return name;
}

void require_positive(const Integer& number, const char* what) {
    if (number.object() <= 0) {
        throw Error(ValueError, concat(what, " must be positive"));
    }
}

} // namespace

void Buzzer::init(const Value& pin_number, const Value& buzzer_type, const Value& high_sounds,
                  const Value& frequency_hz, const Value& own_alerts, const Value& duration_ms) {
    construct();
    // Checked before a pin is touched, so a wrong type leaves the hardware as it was.
    const std::string type_name = checked_type(buzzer_type);
    pin = Integer(pin_number);
    type = type_name;
    active_high = high_sounds.truth();
    pwm_frequency = Integer(frequency_hz);
    default_tone = pwm_frequency;
    current_alert = "warning";
    pwm = std::nullopt;
    pwm_started = false;
    default_duration = to_float(duration_ms);
    alerts = Dict();
    // Copied into a dict of its own, so the caller's alerts leave the module's defaults alone. An
    // own "error" replaces the built-in one, and the other names stay.
    alerts->update(this_module().get<"DEFAULT_ALERTS">());
    if (own_alerts.truth()) {
        alerts->update(own_alerts);
    }

    gpio::disable_warnings();
    gpio::select_bcm_unless_set();
    // The pin starts at its silent level, which is high for a buzzer that sounds on low.
    gpio::set_up_output(pin, level_for(false));
    if (is(passive)) {
        pwm = gpio::Pwm::create(pin, pwm_frequency);
    }
}

void Buzzer::cleanup() {
    const auto shut_down = [&] {
        const auto wave = pwm.get();
        if (wave && is(passive)) {
            ignoring_errors([&] { wave->change_duty_cycle(silent_duty); });
        } else if (is(active)) {
            digital_off();
        } // A passive buzzer without its PWM is released already: the pin may be another's now.
        if (wave && pwm_started) {
            wave->stop();
        }
    };
    // Nested so that the pin is freed even if the shutdown ends in something that ignoring_errors
    // lets through.
    try_finally([&] { ignoring_errors(shut_down); },
                [&] { ignoring_errors([&] { gpio::clean_up(pin); }); });
    // Kept, it would refuse the pin's next PWM, or stop that one when it is freed at last.
    pwm = std::nullopt;
}

void Buzzer::on() const {
    require_type(active, "on");
    digital_on();
}

void Buzzer::off() const {
    require_type(active, "off");
    digital_off();
}

void Buzzer::play_tone(const Value& frequency_hz, const Value& duration_ms) {
    require_type(passive, "play_tone");
    play_buzz(frequency_hz, duration_ms);
}

void Buzzer::play_buzz(const Value& frequency_hz, const Value& duration_ms) {
    // None, zero and a negative duration all mean the default. A duration of 250 becomes 0.25
    // seconds.
    const bool is_missing = duration_ms.is_none() || duration_ms <= 0;
    const double seconds = (is_missing ? default_duration.get() : duration_ms).as<double>() / 1000;
    // Lowered first, or an earlier stop would end this sound at once.
    stop_requested = false;
    sound(frequency_hz, seconds);
    // Also emitted after a sound that was stopped early, but not after one that raised an error.
    finished.emit("single");
}

void Buzzer::stop_buzz() {
    // The flag ends the wait in the playing thread; silencing from here as well spares the rest of
    // its poll step.
    stop_requested = true;
    force_silence();
}

void Buzzer::set_frequency(const Integer& frequency_hz) {
    require_positive(frequency_hz, "Frequency");
    // The layer hears it first, so that a frequency it refuses is not kept for the next tone.
    if (const auto wave = pwm.get()) {
        wave->change_frequency(frequency_hz);
    }
    pwm_frequency = frequency_hz;
    // The tone for calls that name no frequency follows the PWM's.
    default_tone = frequency_hz;
}

void Buzzer::set_default_tone(const Integer& frequency_hz) const {
    dispatch<"set_frequency">(frequency_hz);
}

void Buzzer::set_duration(const Integer& duration_ms) {
    require_positive(duration_ms, "Duration");
    default_duration = duration_ms;
}

void Buzzer::tone_on(const Value& frequency_hz) {
    const auto wave = pwm.get();
    if (!wave) {
        return;
    }
    if (!pwm_started) {
        // Started mute, then tuned, then made audible, so that the old frequency is not heard
        // first.
        wave->start(silent_duty);
        pwm_started = true;
    }
    // A wave cannot have a frequency of zero, so 0 is played as 1 Hz.
    wave->change_frequency(pitch_for(frequency_hz).at_least(1));
    wave->change_duty_cycle(sounding_duty);
}

void Buzzer::tone_off() const {
    if (const auto wave = pwm.get(); wave && pwm_started) {
        wave->change_duty_cycle(silent_duty);
    }
}

void Buzzer::wait(double seconds) const {
    // A monotonic clock, so setting the system time neither stretches nor cuts a sound.
    const auto start = monotonic_nanoseconds();
    while (monotonic_nanoseconds() - start < Seconds(seconds) && !is_stop_requested()) {
        sleep(poll_step);
        notice_interrupt();
    }
}

void Buzzer::require_type(const char* kind, const char* operation) const {
    if (!is(kind)) {
        throw Error(RuntimeError, concat(operation, "() is only for ", kind, " buzzers"));
    }
}

// What cannot be read as a number, such as None, gives the default tone instead of an error.
Integer Buzzer::pitch_for(const Value& frequency_hz) const {
    try {
        return Integer(frequency_hz);
    } catch (const Error&) {
        return Integer(default_tone);
    }
}

void Buzzer::sound(const Value& frequency_hz, double seconds) {
    try {
        if (is(passive)) {
            tone_on(frequency_hz);
        } else {
            digital_on();
        }
        wait(seconds);
        silence();
    } catch (const Raised&) {
        // Its own errors are dropped, so the one that ended the sound is what the caller gets.
        force_silence();
        throw;
    }
}

void Buzzer::silence() const {
    if (is(passive)) {
        tone_off();
    } else {
        digital_off();
    }
}

void Buzzer::force_silence() const {
    ignoring_errors([&] {
        if (const auto wave = pwm.get(); wave && is(passive)) {
            wave->change_duty_cycle(silent_duty);
        } else {
            digital_off();
        }
    });
}

} // namespace live
