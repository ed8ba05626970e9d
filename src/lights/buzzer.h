// A buzzer on one pin. An active one sounds while its pin is held; a passive one needs a square
// wave. Every sound is timed on the caller's thread.
#pragma once

#include "binding/member.h"
#include "binding/number.h"
#include "platform/gpio.h"
#include "platform/qt/object.h"

#include <optional>
#include <string>

namespace live {

class Buzzer : public qt::Object {
public:
    using Object::Object;

    static constexpr const char* active = "ACTIVE";
    static constexpr const char* passive = "PASSIVE";

    void init(const Value& pin_number, const Value& buzzer_type, const Value& high_sounds,
              const Value& frequency_hz, const Value& own_alerts, const Value& duration_ms);
    void cleanup();

    // Sounds.
    void on() const;
    void off() const;
    void play_tone(const Value& frequency_hz, const Value& duration_ms);
    void play_buzz(const Value& frequency_hz, const Value& duration_ms);
    /// The one operation that is meant for a second thread.
    void stop_buzz();

    // Settings.
    Integer get_frequency() const { return pwm_frequency; }
    void set_frequency(const Integer& frequency_hz);
    Integer get_default_tone() const { return Integer(default_tone); }
    void set_default_tone(const Integer& frequency_hz) const;
    Integer get_duration() const { return Integer(default_duration); }
    void set_duration(const Integer& duration_ms);

    // Alerts (buzzer_alerts.cpp). A pattern is a list of (hertz, seconds on, seconds of pause).
    static Dict built_in_alerts();
    void start_alert(const Value& name_asked, bool looping);
    Value get_current_alert() const { return current_alert; }
    void set_current_alert(const std::string& name);
    Dict get_alerts() const;
    List get_alert_names() const { return List::copy_of(alerts); }
    void set_default_from_alert(const std::string& name) const;

    // The steps that sounds are made of.
    void digital_on() const { gpio::output(pin, level_for(true)); }
    void digital_off() const { gpio::output(pin, level_for(false)); }
    void tone_on(const Value& frequency_hz);
    void tone_off() const;
    /// Ends early at a stop request.
    void wait(double seconds) const;

private:
    bool is(const char* kind) const { return type.get() == kind; }
    void require_type(const char* kind, const char* operation) const;
    bool is_stop_requested() const { return stop_requested.exists() && stop_requested; }
    gpio::Level level_for(bool sounding) const { return gpio::level_for(sounding == active_high); }
    Integer pitch_for(const Value& frequency_hz) const;

    /// Leaves the buzzer silent, however it ends.
    void sound(const Value& frequency_hz, double seconds);
    void silence() const;
    /// Silences also a PWM that is not known to run, and drops an ordinary error.
    void force_silence() const;

    Value pattern_named(const std::string& name) const;
    Value pattern_to_play(const Value& name) const;
    void play_once(const Value& pattern);

    Member<Integer, "pin"> pin{self};
    Member<Value, "type"> type{self};
    Member<bool, "active_high"> active_high{self};
    Member<Integer, "default_pwm_freq"> pwm_frequency{self};
    Member<Value, "_default_tone_hz"> default_tone{self};
    Member<Value, "_default_duration"> default_duration{self}; // in milliseconds
    Member<Value, "_current_alert"> current_alert{self};
    Member<Dict, "_alerts"> alerts{self};
    Member<std::optional<gpio::Pwm>, "_pwm"> pwm{self}; // of a passive buzzer
    Member<bool, "_pwm_started"> pwm_started{self};
    Member<bool, "_stop_flag"> stop_requested{self}; // absent until a sound or a stop
    qt::Signal<"buzz_finished", Value> finished{self};
};

} // namespace live
