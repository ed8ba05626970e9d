/*
 * Looks up named patterns and plays them step by step through Buzzer::sound, on the caller's
 * thread. start_alert shares the stop flag with play_buzz: it lowers the flag, then plays one
 * round or repeats until stop_buzz raises it. The alerts it searches are those that init merged
 * from the defaults and the caller's own.
 */
#include "binding/error.h"
#include "binding/text.h"
#include "binding/wait.h"
#include "lights/buzzer.h"

namespace live {

namespace {

// Stands in for an on time that is missing or not positive; such a pause is simply skipped.
constexpr double default_seconds_on = 0.1;

struct Step {
    int frequency_hz;
    double seconds_on;
    double seconds_of_pause;
};

// Gives built-in patterns the same Python shape as those a caller passes in, so play_once reads
// both alike.
List pattern_of(std::initializer_list<Step> steps) {
    List pattern;
    for (const Step& step : steps) {
        pattern.append(Tuple::of({step.frequency_hz, step.seconds_on, step.seconds_of_pause}));
    }
    return pattern;
}

/// None, zero and a negative time all count as not given.
std::optional<double> given_time(const Value& seconds) {
    if (!seconds.truth() || seconds <= 0) {
        return std::nullopt;
    }
    return seconds.as<double>();
}

} // namespace

// "success", for example, lasts 0.08 + 0.04 + 0.1 = 0.22 seconds.
Dict Buzzer::built_in_alerts() {
    return Dict::of({
        {"success", pattern_of({{1047, 0.08, 0.04}, {1319, 0.1, 0.0}})},
        {"warning", pattern_of({{800, 0.2, 0.1}, {800, 0.2, 0.0}})},
        {"error", pattern_of({{300, 0.25, 0.1}, {300, 0.25, 0.1}, {300, 0.3, 0.0}})},
        {"countdown",
         pattern_of({{1200, 0.07, 0.03}, {1000, 0.07, 0.03}, {800, 0.07, 0.03}, {600, 0.09, 0.0}})},
        {"notify", pattern_of({{1500, 0.1, 0.0}})},
    });
}

void Buzzer::start_alert(const Value& name_asked, bool looping) {
    // An empty name or None selects the current alert, which is "warning" until it is changed.
    const Value name = name_asked.truth() ? name_asked : current_alert.get();
    const Value pattern = pattern_to_play(name);
    stop_requested = false;
    // Plays at least one round, and emits the signal after each.
    do {
        play_once(pattern);
        finished.emit(name);
        // A pattern may take no time at all, and whoever is to stop it must still get a turn.
        if (looping) {
            sleep(0s);
            notice_interrupt();
        }
    } while (looping && !is_stop_requested());
}

void Buzzer::set_current_alert(const std::string& name) {
    // Called for its check: an unknown name throws here and leaves the current alert unchanged.
    pattern_named(name);
    current_alert = name;
}

// The caller may add or remove names freely, but the pattern lists inside are shared with the
// buzzer.
Dict Buzzer::get_alerts() const {
    Dict copy;
    copy.update(alerts);
    return copy;
}

void Buzzer::set_default_from_alert(const std::string& name) const {
    // The first step's pitch becomes the default, so "success" sets 1047 Hz.
    const Tuple first_step = unpack(pattern_named(name)[0], 3);
    dispatch<"set_frequency">(Integer(first_step[0]));
}

Value Buzzer::pattern_named(const std::string& name) const {
    if (!alerts->contains(name)) {
        throw Error(ValueError,
                    concat("Invalid alert name '", name, "'. Must be one of: ", get_alert_names()));
    }
    return alerts->get(name);
}

Value Buzzer::pattern_to_play(const Value& name) const {
    // More lenient than pattern_named: an unknown name or an empty pattern falls back to
    // "warning", then to "notify". The error comes when none of the three has steps.
    for (const Value& candidate : {name, Value("warning"), Value("notify")}) {
        if (Value pattern = alerts->get(candidate); pattern.truth()) {
            return pattern;
        }
    }
    throw Error(KeyError, concat("Unknown alert: ", name));
}

void Buzzer::play_once(const Value& pattern) {
    for (const Value& item : pattern) {
        const Tuple step = unpack(item, 3);
        sound(step[0], given_time(step[1]).value_or(default_seconds_on));
        if (const auto pause = given_time(step[2])) {
            wait(*pause);
        }
    }
}

} // namespace live
