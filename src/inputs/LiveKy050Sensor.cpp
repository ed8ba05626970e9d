// The KY-050 ultrasonic ranger: distances on demand, and watchers that check a range over and over.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/exit_gate.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "inputs/echo.h"
#include "platform/gpio.h"
#include "platform/qt/object.h"
#include "platform/threading.h"

namespace live {
namespace {

constexpr double sound_cm_per_second = 34300;
constexpr double cm_per_inch = 2.54;
constexpr int no_distance = -1;

class SignalHolder : public qt::Object {
public:
    using Object::Object;
    static SignalHolder create() {
        return SignalHolder(this_module().get<"UltrasonicSignalEmitter">()());
    }

    qt::Signal<"inRange", bool, double> in_range{self};
};

class Ranger : public View {
public:
    using View::View;

    void init(const Value& trigger, const Value& echo) {
        try {
            measuring = threading::Lock::create();
            trigger_pin = Integer(trigger);
            echo_pin = Integer(echo);
            last_cm = no_distance;
            last_inches = no_distance;
            signals = SignalHolder::create();
            gpio::set_up_output(trigger_pin);
            gpio::set_up_input(echo_pin);
            gpio::output(trigger_pin, gpio::Level::low);
            stop_flag = threading::Event::create();
            newest_watcher = std::nullopt;
            update_time_ms = 50;
            usual_max_distance = 50;
            usual_unit = "cm";
            print(
                concat("UltrasonicRanger initialized on pins: trigger=", trigger, ", echo=", echo));
        } catch (const Error& error) {
            print(concat("Error while initializing UltrasonicRanger: ", error));
        }
    }

    Value get_distance_cm() {
        try {
            const auto echo = measuring->hold([&] {
                send_burst(trigger_pin);
                return time_echo(echo_pin);
            });
            if (echo) {
                const double cm = rounded(echo->count() * sound_cm_per_second / 2, 2);
                last_cm = cm;
                return cm;
            }
        } catch (const Error& error) {
            print(concat("Error while measuring distance: ", error));
        }
        return no_distance;
    }

    Value get_distance_in() {
        const Value cm = dispatch<"get_distance_cm">();
        if (cm == no_distance) {
            return no_distance;
        }
        const double inches = rounded(cm.as<double>() / cm_per_inch, 2);
        last_inches = inches;
        return inches;
    }

    Value get_distance_inch() const { return dispatch<"get_distance_in">(); }

    bool is_object_within_range(const Value& given_max_distance, const Value& given_unit) const {
        const Value max_distance =
            given_max_distance.is_none() ? usual_max_distance.get() : given_max_distance;
        const Value distance = distance_in(given_unit.is_none() ? usual_unit.get() : given_unit);
        return distance != no_distance && distance <= to_float(max_distance);
    }

    void add_event_listener(const Value& max_distance, const Value& given_unit,
                            const Value& callback, const Value& interval_seconds) {
        const Value unit = short_unit(given_unit);
        usual_max_distance = max_distance;
        usual_unit = unit;
        start_watcher(max_distance, unit, interval_seconds, callback, false);
    }

    void on_object_in_range(const Value& max_distance, const Value& unit,
                            const Value& interval_ms) {
        start_watcher(max_distance, unit, interval_ms, none, true);
    }

    void remove_event_listener() {
        stop_flag->set();
        const auto watcher = newest_watcher.get();
        if (!watcher) {
            return;
        }
        if (watcher->is_alive() && !watcher->is_current()) {
            watcher->join();
        }
        if (newest_watcher.object().is(*watcher)) { // unless a new one was started meanwhile
            newest_watcher = std::nullopt;
        }
    }

    /// The body of a watcher's thread. One that `emits` counts its interval in milliseconds.
    void watch(const threading::Event& stop, const Value& max_distance, const Value& unit,
               const Value& interval, const Value& callback, bool emits) const {
        const Value pause_seconds = emits ? interval / 1000.0 : interval;
        const auto check_and_report = [&] {
            const Value in_range = dispatch<"is_object_within_range">(max_distance, unit);
            if (emits) {
                signals->in_range.emit(in_range.truth(), last_cm->as<double>());
            } else {
                callback(in_range, unit == "cm" ? last_cm.get() : last_inches.get());
            }
        };
        while (!stop.is_set() && !exit_gate::is_closed_for(exit_gate::Ending::process)) {
            // The whole cycle, since the host's callback may print or emit too.
            if (const auto pass = qt::pass_into_qt(); pass) {
                if (emits && signals->is_deleted()) {
                    return; // it went with the application
                }
                check_and_report();
            }
            sleep(pause_seconds);
        }
    }

    void set_update_time(const Value& time_ms) { update_time_ms = time_ms; }

    void cleanup() const {
        try {
            gpio::clean_up(List::of({trigger_pin, echo_pin}));
            print("UltrasonicRanger GPIO pins cleaned up");
        } catch (const Error& error) {
            print(concat("Error during cleanup: ", error));
        }
    }

private:
    static Value short_unit(const Value& unit) {
        if (unit == "UNIT_CM") {
            return "cm";
        }
        return unit == "UNIT_IN" ? "in" : unit;
    }

    Value distance_in(const Value& unit) const {
        if (unit == "cm") {
            return dispatch<"get_distance_cm">();
        }
        if (unit == "in") {
            return dispatch<"get_distance_in">();
        }
        print("Invalid Unit");
        return no_distance;
    }

    void start_watcher(const Value& max_distance, const Value& unit, const Value& interval,
                       const Value& callback, bool emits) {
        // Clearing the old flag would revive the stopped watchers that have yet to see it.
        if (stop_flag->is_set()) {
            stop_flag = threading::Event::create();
        }
        const auto watcher = threading::Thread::create_daemon(
            bound<"_watcher">(),
            Tuple::of({stop_flag, max_distance, unit, interval, callback, emits}));
        newest_watcher = watcher;
        watcher.start();
    }

    Member<threading::Lock, "_measuring"> measuring{self}; // two bursts would spoil each other
    Member<Value, "trigger_pin"> trigger_pin{self};
    Member<Value, "echo_pin"> echo_pin{self};
    Member<Value, "last_distance_cm"> last_cm{self};
    Member<Value, "last_distance_in"> last_inches{self};
    Member<SignalHolder, "signals"> signals{self};
    Member<threading::Event, "_stop_flag"> stop_flag{self}; // of all watchers since the last stop
    Member<std::optional<threading::Thread>, "_callback_thread"> newest_watcher{self};
    Member<Value, "_update_time_ms"> update_time_ms{self};
    Member<Value, "_cached_max_distance"> usual_max_distance{self};
    Member<Value, "_cached_unit"> usual_unit{self};
};

} // namespace

LIVE_MODULE(LiveKy050Sensor, module) {
    gpio::load(module);
    require({"threading", "time"});
    qt::core.load();
    gpio::disable_warnings();
    gpio::select_bcm_unless_set();

    Class<SignalHolder>(module, "UltrasonicSignalEmitter", qt::Object::python_class())
        .attribute("inRange", qt::signal<bool, double>())
        .define();

    Class<Ranger>(module, "LiveKy050Sensor")
        .constructor(&Ranger::init, {"trigger_pin", "echo_pin"})
        .method("get_distance_cm", &Ranger::get_distance_cm)
        .method("get_distance_in", &Ranger::get_distance_in)
        .method("get_distance_inch", &Ranger::get_distance_inch)
        .method("is_object_within_range", &Ranger::is_object_within_range,
                {{"max_distance", none}, {"unit", none}})
        .method("add_event_listener", &Ranger::add_event_listener,
                {"max_distance", "unit", "callback", "interval"})
        .method("on_object_in_range", &Ranger::on_object_in_range,
                {"max_distance", {"unit", "cm"}, {"interval_ms", 200}})
        .method("remove_event_listener", &Ranger::remove_event_listener)
        .method("_watcher", &Ranger::watch,
                {"stop_flag", "max_distance", "unit", "interval", "callback", "emits"})
        .method("set_update_time", &Ranger::set_update_time, {"time_ms"})
        .method("cleanup", &Ranger::cleanup)
        .define();
}

} // namespace live
