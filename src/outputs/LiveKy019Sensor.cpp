// A relay on one pin, such as the KY-019 board.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "platform/gpio.h"
#include "platform/process.h"
#include "platform/qt/timer.h"

namespace live {
namespace {

// The pin itself holds the relay's state, which is read back whenever it is needed; `last_state`
// only decides whether `toggled` is emitted. Each relay stays in a set shared by the class from
// `init` until `close`, so that `close_all` can find it.
class Relay : public qt::Object {
public:
    using Object::Object;

    void init(const Value& pin_number, const Value& high_is_on, const Value& initial,
              const Value& parent) {
        construct(parent);
        pin = Integer(pin_number);
        active_high = high_is_on.truth();
        closed = false;
        // Empty differs from both true and false, so the first comparison announces the state
        // whatever it is.
        last_state = std::nullopt;
        open_relays->add(self);
        // The level is given along with the direction, so that an active-low relay is not
        // energised for a moment by a low pin. An `initial` of None counts as off.
        gpio::set_up_output(pin, level_for(initial.truth()));
        process::at_exit(bound<"_atexit_silence">());
        timer = qt::Timer::create(self, bound<"_check_state">());
    }

    bool turn_on() { return switch_to(true); }
    bool turn_off() { return switch_to(false); }

    bool toggle() {
        ensure_open();
        if (state()) {
            dispatch<"turn_off">();
        } else {
            dispatch<"turn_on">();
        }
        // Read again from the pin, so the caller learns the state that was reached, not the one
        // asked for.
        return state();
    }

    bool get_status() const {
        ensure_open();
        // On an active-low board a pin that reads 0 makes the left side false, which equals
        // `active_high`, so the relay counts as on.
        return (gpio::input(pin) != 0) == active_high;
    }

    void start_event_update(const Value& interval_ms) {
        // Taken before the timer starts, so the first tick emits only if the state has changed
        // since this call.
        last_state = state();
        timer->start(interval_ms);
    }

    void stop_event_update() const { timer->stop(); }

    void check_state() {
        // A pin that cannot be read now will not be readable at the next tick either.
        if (!shielded([&] { emit_if_changed(); })) {
            ignoring_errors([&] { timer->stop(); });
        }
    }

    void emit_if_changed() {
        const bool energised = state();
        if (last_state.get() != energised) {
            // Stored before the signal goes out, so a handler that switches the relay again is
            // compared with the new state.
            last_state = energised;
            toggled.emit(energised);
        }
    }

    void close() {
        if (closed) {
            return;
        }
        ignoring_errors([&] { timer->stop(); });
        // `closed` must still be false here, or `turn_off` would throw. Each step has its own
        // guard, so a failure does not keep the pin from becoming an input.
        ignoring_errors([&] { dispatch<"turn_off">(); });
        ignoring_errors([&] { gpio::set_up_input(pin); });
        closed = true;
        open_relays->discard(self);
    }

    static void close_all(const Relay& relay_class) {
        // Works on a copy, because each `close` takes its relay out of the set during the loop.
        for (const Value& relay : List::copy_of(relay_class.open_relays)) {
            Relay(relay).close_as_overridden();
        }
    }

    void ensure_open() const {
        if (closed) {
            throw Error(RuntimeError, concat("Relay on GPIO ", pin, " is closed."));
        }
    }

    // A closed relay has already given up its pin, so it is left alone at exit.
    void silence_at_exit() const {
        ignoring_errors([&] {
            if (!closed) {
                // Even if that fails: while the pin is an output, a callback can switch it on
                // again.
                ignoring_errors([&] { dispatch<"turn_off">(); });
                gpio::set_up_input(pin);
            }
        });
    }

    // Called by name, so that `close_all` and the destructor also run a subclass's own `close`.
    void close_as_overridden() const { dispatch<"close">(); }

private:
    bool switch_to(bool energised) {
        ensure_open();
        gpio::output(pin, level_for(energised));
        // Shares `last_state` with the polling, so a change is announced once, and a second
        // `turn_on` in a row emits nothing.
        emit_if_changed();
        return energised;
    }

    bool state() const { return dispatch<"get_status">().truth(); }
    gpio::Level level_for(bool energised) const {
        // The counterpart of the test in `get_status`: on an active-low board, on gives false and
        // off gives true.
        return gpio::level_for(energised == active_high);
    }

    Member<Set, "_instances"> open_relays{self}; // of the class
    Member<Integer, "pin"> pin{self};
    Member<bool, "ACTIVE_HIGH"> active_high{self};
    Member<bool, "_closed"> closed{self};
    Member<std::optional<bool>, "_last_state"> last_state{self}; // as last announced
    Member<qt::Timer, "_timer"> timer{self};
    qt::Signal<"toggled", bool> toggled{self};
};

} // namespace

// Pin numbering is settled as the module loads, before a relay can set up its pin.
LIVE_MODULE(LiveKy019Sensor, module) {
    require({"atexit"});
    gpio::load(module);
    qt::core.load();
    gpio::select_bcm_unless_set();

    Class<Relay>(module, "LiveKy019Sensor", qt::Object::python_class())
        .help("\n    Encapsulated control for a single GPIO-driven relay with PyQt5 events."
              "\n    Provides on/off/toggle methods, safe cleanup, and emits a signal when toggled."
              "\n    ")
        .attribute("toggled", qt::signal<bool>())
        .attribute("_instances", Set())
        .constructor(&Relay::init,
                     {"pin", {"ACTIVE_HIGH", true}, {"initial", none}, {"parent", none}})
        .method("turn_on", &Relay::turn_on)
        .method("turn_off", &Relay::turn_off)
        .method("toggle", &Relay::toggle)
        .method("get_status", &Relay::get_status)
        .method("start_event_update", &Relay::start_event_update, {{"interval_ms", 500}},
                "Start periodic polling to emit toggled() when state changes.")
        .method("stop_event_update", &Relay::stop_event_update, {}, "Stop periodic state polling.")
        .method("_check_state", &Relay::check_state, {}, "Poll state and emit event if changed.")
        .method("_emit_if_changed", &Relay::emit_if_changed, {},
                "Emit event immediately if state changed.")
        .method("close", &Relay::close)
        .class_method("close_all", &Relay::close_all)
        .method("_ensure_open", &Relay::ensure_open)
        .method("_atexit_silence", &Relay::silence_at_exit)
        .scope("close")
        .destructor(&Relay::close_as_overridden)
        .define();
}

} // namespace live
