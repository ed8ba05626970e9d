/*
 * Implements a Python class, derived from the Qt object, for a board with a comparator pin, an
 * analog channel, or both. define_threshold_board stores the model first, because the declarations
 * and the methods read it. Construction creates the attributes, then sets up the pin and claims
 * the converter. While polling runs, tick compares fresh readings with the last ones and emits
 * signals for what changed. Readings, detection, threshold and clean-up are reached through the
 * Python object where a subclass may have overridden them. cleanup stops the timer before it
 * releases the hardware.
 */
#include "threshold/threshold_board.h"

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/number.h"
#include "platform/converter_claim.h"
#include "platform/gpio.h"
#include "platform/i2c.h"
#include "platform/qt/update_cycle.h"
#include "threshold/comparator.h"

namespace live {
namespace {

/// Each module links its own copy of this file, and defines one member of the family.
constinit ThresholdBoardModel model{};

class ThresholdBoard : public qt::Object {
public:
    using Object::Object;

    // The Qt object comes first, then the attributes, and the hardware last, so a bad threshold or
    // address raises before a pin or converter is touched.
    void init(const Arguments& given) {
        construct(given["parent"]);
        create_members(given);
        analog.set_up_or_release(concat(model.name_in_messages, " sensor init failed: "), [&] {
            comparator.set_up();
            if (analog_enabled->truth()) {
                const Value address = given["i2c_address"];
                // True only where the host left both choices open. The default address with
                // channel 2 gives false, and so does another address without a channel. Passing
                // the default address explicitly still counts as leaving it open.
                const bool any_will_do =
                    address == SensorChannel::default_address && given["channel"].is_none();
                analog.claim(address, given["gain"], any_will_do);
            }
        });
        // Set last: if construction throws, the flag is missing and destroy() leaves the hardware
        // alone.
        needs_cleanup = true;
    }

    // Polling.

    void set_update_time(const Value& interval_ms) {
        cycle.interval_ms = Integer(interval_ms);
        // A running timer is restarted so that it takes up the new period; an idle one is started
        // only on models that ask for it.
        if (model.new_period_starts_polling || cycle.is_running()) {
            cycle.restart();
        }
    }

    void start_update(const std::optional<Integer>& interval_ms) { cycle.start(interval_ms); }
    void stop_update() const { cycle.stop(); }

    void tick() {
        shielded([&] {
            // The two results are computed separately and combined afterwards. Inside a single ||
            // expression a change of level would skip the voltage, and its last value would go
            // stale.
            const bool level_changed =
                comparator.is_wired() && announce(digital_value, last_digital, digital_changed);
            const bool voltage_changed =
                has_converter() && announce(voltage, last_analog, analog_changed);
            // The model's signal comes once per tick, after the individual ones. With both a new
            // level and a new voltage, the order is digitalChanged, analogChanged, this signal,
            // and then the callback.
            if (level_changed || voltage_changed) {
                qt::emit_signal(self, model.signal);
                call_back();
            }
        });
    }

    // Readings.

    void resolve_polarity() { comparator.resolve_polarity(); }
    std::optional<int> read_digital_value() { return comparator.reading(); }

    std::optional<double> read_analog_voltage() const {
        return has_converter() ? analog.reading() : std::nullopt;
    }

    // A wired pin takes precedence even if its reading failed: the value is then None, and the
    // voltage is not tried.
    Value value() const { return comparator.is_wired() ? digital_value.get() : voltage.get(); }

    Value detected_address() const {
        return has_converter() ? Value(i2c::in_hex(analog.address)) : none;
    }

    Value detected_channel() const { return has_converter() ? analog.channel.get() : none; }

    std::string mode_info() const {
        // With pin 17 and a converter the text is "Digital (GPIO 17) + Analog " followed by the
        // channel's own description. The " + " appears only after a digital part.
        std::string modes;
        if (comparator.is_wired()) {
            modes = concat("Digital (GPIO ", comparator.pin, ")");
        }
        if (has_converter()) {
            modes += concat(modes.empty() ? "" : " + ", "Analog ", analog.description());
        }
        return modes.empty() ? "No mode configured" : modes;
    }

    // Detection.

    bool detects() const {
        // A wired pin decides alone, and the threshold is not consulted. A failed reading is None,
        // whose truth is false, so it counts as not detected.
        if (comparator.is_wired()) {
            return digital_value->truth();
        }
        const Value limit = has_converter() ? threshold.get() : none;
        if (limit.is_none()) {
            return false;
        }
        // Read once, so that the None check and the comparison see the same voltage. Meeting the
        // limit is enough: 1.5 V against a threshold of 1.5 gives true.
        const Value volts = voltage;
        return !volts.is_none() && volts >= limit;
    }

    // Goes through the Python attribute instead of calling detects(), so is_limit_reached and the
    // alias follow a subclass that overrides the detection property.
    Value detects_as_overridden() const { return self.get(model.detection); }

    void set_threshold(const Value& volts) {
        try {
            // None clears the threshold, after which analog detection is false. Other values are
            // converted before they are stored, so a refused one leaves the old threshold in
            // place.
            threshold = volts.is_none() ? volts : to_float(volts);
        } catch (const Error& error) {
            // A wrong type and an unusable number both reach the host as a ValueError; other
            // errors pass unchanged.
            if (!error.is(TypeError) && !error.is(ValueError)) {
                throw;
            }
            throw Error(ValueError, concat("Threshold must be a number or None, got ", volts));
        }
    }

    Value get_threshold() const { return threshold; }
    Value threshold_as_overridden() const { return dispatch<"get_threshold">(); }

    // Listening and release.

    void add_event_listener(const Value& edge, const Value& bounce_time_ms, const Value& callback) {
        // Stored before the pin is looked at, so that ticks can call it on an analog-only board.
        // Passing None replaces the earlier callback and so ends the calls from ticks.
        if (model.calls_back_when_polling) {
            polling_callback = callback;
        }
        if (comparator.is_wired()) {
            comparator.watch_edges(edge, bounce_time_ms, callback);
        } else if (model.calls_back_when_polling) {
            print("Warning: No digital pin configured, using polling mode only.");
        } else {
            print("Warning: No digital pin configured.");
        }
    }

    void remove_event_listener() { comparator.stop_watching(); }

    void cleanup() {
        try_finally(
            [&] {
                // The timer goes first, so that no tick reads a pin already given back. The
                // converter is released in the second part, which runs even if this one throws.
                cycle.stop();
                comparator.release();
            },
            [&] { analog.release(); });
        needs_cleanup = false;
    }

    // Dispatched by name, so closing or destroying the object runs a subclass's cleanup.
    void close() const { dispatch<"cleanup">(); }

    /// The pin of a board that was refused, or released before, may be another board's by now.
    void destroy() const {
        // The flag does not exist if construction failed early, so its presence is checked before
        // its value.
        if (needs_cleanup.exists() && needs_cleanup) {
            close();
        }
    }

private:
    void create_members(const Arguments& given) {
        const Value channel = given["channel"];
        const Value use_converter = given["analog_enabled"];
        comparator.pin = given["digital_pin"];
        // An override of set_threshold runs here, when digital_pin is the only one of this
        // function's attributes to be set; it must not rely on the others.
        dispatch<"set_threshold">(given["threshold"]);
        analog.held = false;
        comparator.active_low = std::nullopt;
        comparator.asked_active_low = given["digital_active_low"];
        analog.address = Integer(given["i2c_address"]);
        // The attribute holds 0 where no channel was named, so the original argument is what tells
        // the two cases apart further down.
        analog.channel = Integer(channel.is_none() ? 0 : channel);
        comparator.watching = false;
        analog.forget_converter();
        last_digital = none;
        last_analog = none;
        if (model.calls_back_when_polling) {
            polling_callback = none;
        }
        cycle.create();
        // Left at None, the switch follows the channel: channel 0 turns the analog side on, and no
        // channel leaves it off. An explicit value wins over the channel.
        analog_enabled = use_converter.is_none() ? !channel.is_none() : use_converter;
    }

    bool has_converter() const {
        // Both are needed: the host's wish for analog readings and a converter object to take them
        // with.
        return analog_enabled->truth() && !analog.converter.object().is_none();
    }

    /// Tells whether `reading` is news. If so it is stored, and then signalled.
    static bool announce(const Value& reading, auto& last, const auto& signal) {
        // Any difference counts, without a dead band: going from 1.20 to 1.21 is news. The last
        // values begin as None, so a first reading of 0 is announced, and so is a reading that
        // fails after one that succeeded.
        const bool changed = reading != last;
        if (changed) {
            // Stored before the signal, so that a slot which runs another tick does not see the
            // same reading as new.
            last = reading;
            signal.emit();
        }
        return changed;
    }

    void call_back() const {
        // The attribute is created only on models that call back when polling, so the model is
        // asked before it is read.
        const Value callback = model.calls_back_when_polling ? polling_callback.get() : none;
        if (!callback.is_none()) {
            // The callback must accept one argument; a tick passes None for it.
            with_error_line("Polling callback error:", [&] { callback(none); });
        }
    }

    Comparator comparator{self};
    SensorChannel analog{self};
    qt::UpdateCycle cycle{self};

    // The two properties, as a subclass may have overridden them.
    Member<Value, "read_digital_value"> digital_value{self};
    Member<Value, "read_analog_voltage"> voltage{self};

    Member<Value, "_threshold"> threshold{self};
    Member<Value, "_analog_enabled"> analog_enabled{self};
    Member<Value, "_last_digital"> last_digital{self};
    Member<Value, "_last_analog"> last_analog{self};
    Member<Value, "_polling_callback"> polling_callback{self};
    Member<bool, "_needs_cleanup"> needs_cleanup{self};
    qt::Signal<"digitalChanged"> digital_changed{self};
    qt::Signal<"analogChanged"> analog_changed{self};
};

using Board = ThresholdBoard;

void declare_polling(Class<Board>& board) {
    board
        .method("set_update_time", &Board::set_update_time, {"ms"},
                model.new_period_starts_polling
                    ? "Set the polling interval for signal updates and start the timer."
                    : "Set the polling interval for signal updates.")
        .method("start_update", &Board::start_update, {{"interval_ms", none}},
                model.start_update_help)
        .method("stop_update", &Board::stop_update, {}, "Stop periodic updates.")
        .method("_update_event", &Board::tick, {}, "Internal: check for changes and emit signals.");
}

void declare_readings(Class<Board>& board) {
    board.method("_resolve_polarity", &Board::resolve_polarity, {}, model.polarity_help)
        .property("read_digital_value", &Board::read_digital_value,
                  "Digital GPIO reading (0 or 1).")
        .property("read_analog_voltage", &Board::read_analog_voltage, "Analog voltage reading.")
        .property("detected_address", &Board::detected_address,
                  "Get the detected/used I2C address.")
        .property("detected_channel", &Board::detected_channel,
                  "Get the detected/used ADC channel.")
        .property("mode_info", &Board::mode_info, "Get sensor mode and configuration info.")
        .property("value", &Board::value,
                  "Current sensor value (returns digital if available, else analog).");
}

void declare_detection(Class<Board>& board) {
    const std::string help =
        concat("Check if ", model.detection_in_words, " based on digital or analog threshold.");
    const std::string alias_help = concat("Alias for ", model.detection, ".");
    // The detection itself is a property to be read, whereas is_limit_reached is a method to be
    // called.
    board.property(model.detection, &Board::detects, help.c_str())
        .method("is_limit_reached", &Board::detects_as_overridden, {}, alias_help.c_str());
    // The default null adds no further property.
    if (model.detection_alias != nullptr) {
        board.property(model.detection_alias, &Board::detects_as_overridden, alias_help.c_str());
    }
}

void declare_listening(Class<Board>& board) {
    board
        .method("add_event_listener", &Board::add_event_listener,
                {{"edge", "both"}, {"bounce_time", 200}, {"callback", none}},
                model.calls_back_when_polling
                    ? "Register GPIO event listener for digital pin and polling callback."
                    : "Register GPIO event listener for digital pin.")
        .method("remove_event_listener", &Board::remove_event_listener, {},
                "Remove GPIO event detection if previously added.");
}

} // namespace

// Each module's entry point calls this with its own description. The struct is copied but its
// strings are not, so the pointers must stay valid as long as the module is in use, as those to
// literals and namespace constants do.
void define_threshold_board(const Module& module, const ThresholdBoardModel& sibling) {
    model = sibling;
    gpio::load(module);
    qt::core.load();
    bus_manager::load();
    gpio::select_bcm_unless_set();

    // digital_active_low defaults to true, so a host must pass something that is neither true nor
    // false, such as None, to have the polarity sampled. With all arguments left out, neither side
    // is configured, and mode_info says so.
    Class<Board>(module, model.class_name, qt::Object::python_class())
        .help(model.help)
        .attribute(model.signal, qt::signal<>())
        .attribute("digitalChanged", qt::signal<>())
        .attribute("analogChanged", qt::signal<>())
        .constructor(&Board::init, {{"digital_pin", none},
                                    {"digital_active_low", true},
                                    {"channel", none},
                                    {"threshold", none},
                                    {"gain", 1},
                                    {"i2c_address", SensorChannel::default_address},
                                    {"analog_enabled", none},
                                    {"parent", none}})
        .with(declare_polling)
        .with(declare_readings)
        .with(declare_detection)
        .with(declare_listening)
        .method("set_threshold", &Board::set_threshold, {"value"}, "Set the analog threshold.")
        .method("get_threshold", &Board::get_threshold, {}, "Return current threshold.")
        .property("threshold", &Board::threshold_as_overridden, "Property alias for get_threshold.")
        .method("cleanup", &Board::cleanup, {}, "Release GPIO and I2C resources.")
        .method("close", &Board::close)
        .destructor(&Board::destroy)
        .define();
}

} // namespace live
