// A DHT11 or DHT22 temperature and humidity sensor, such as the KY-015 board.

#include "binding/text.h"
#include "dht/units.h"
#include "dht/worker.h"
#include "platform/gpio.h"
#include "platform/logging.h"

namespace live::dht {
namespace {

// An empty unit counts as Celsius, and case does not matter: "" gives "C" and "c" gives "C" too.
std::string unit_word(const std::string& unit) {
    return unit.empty() ? "C" : upper_case(unit);
}

// The component that Python code holds. Readings reach its two cached members by two paths: the
// worker's new_data signal, through update_cache, and direct calls of read_value or read_humidity,
// which ask the worker's reader on the calling thread.
class Sensor : public qt::Object {
public:
    using Object::Object;

    void init(const std::string& sensor_type, const Integer& pin, const Integer& interval_ms,
              const Integer& max_silence_ms, const Integer& log_level, const Value& parent) {
        // The worker comes first: if it refuses, the parent must not be left a half-built child.
        const Worker made =
            Worker::create(sensor_type, pin, interval_ms, max_silence_ms, log_level);
        construct(parent);
        worker = made;
        // Hosts connect to the component's signals and not to the worker's, so the worker's have
        // to be passed on.
        worker->signals.relay_to(signals);
        worker->end_with(*this);
        last_celsius = std::nullopt;
        last_humidity = std::nullopt;
        signals.new_data.connect(bound<"_update_cache">()); // ahead of the host's receivers
    }

    // A given interval is applied even while the worker runs, so a second call can change the pace
    // without a second start. None keeps the present interval.
    void start_polling(const std::optional<Integer>& interval_ms) const {
        if (interval_ms) {
            worker->set_interval(*interval_ms);
        }
        if (!worker->is_running()) {
            worker->start();
        }
    }

    void stop_polling() const { worker->stop_and_wait(); }

    // The cache takes the Celsius value before conversion and rounding, so it holds the same
    // quantity whatever unit the caller asks for. If the conversion throws, the new reading stays
    // cached although the caller gets None.
    Value read_value(const std::string& unit) {
        return reporting_errors("read_value", [&]() -> Value {
            const Value celsius = read().celsius;
            // No measurement is not an error here: the caller gets None, the error signal stays
            // silent and the last cached value remains.
            if (celsius.is_none()) {
                logging::debug("Temperature read returned None");
                return none;
            }
            last_celsius = to_float(celsius);
            const std::string word = unit_word(unit);
            Value temperature = to_hundredths(from_celsius(to_float(celsius), word));
            logging::info(concat("Temperature: ", temperature, " ", word));
            return temperature;
        });
    }

    // Makes a read of its own. Soon after a successful read_value, DHTReader answers it from its
    // two-second cache, so the pair of calls need not cost two exchanges with the sensor.
    Value read_humidity() {
        return reporting_errors("read_humidity", [&]() -> Value {
            const Value measured = read().humidity;
            if (measured.is_none()) {
                logging::debug("Humidity read returned None");
                return none;
            }
            last_humidity = to_float(measured);
            Value humidity = to_hundredths(to_float(measured));
            logging::info(concat("Humidity: ", humidity, " %RH"));
            return humidity;
        });
    }

    void set_interval(const Integer& ms) const { worker->set_interval(ms); }
    void set_heartbeat(const Integer& ms) const { worker->set_heartbeat(ms); }

    // Rounds only the returned copy and never asks the sensor. Before the first reading there is
    // no value to give.
    std::optional<double> cached_celsius() const { return to_hundredths(last_celsius.get()); }
    std::optional<double> cached_humidity() const { return to_hundredths(last_humidity.get()); }

    // The threshold is turned into Celsius once, when the rule is made, since readings are kept in
    // Celsius. A later change of display unit therefore has no effect on the rule.
    void watch_temperature(double threshold, const std::string& direction,
                           const std::string& unit) const {
        const Crossing crossing{Quantity::temperature, direction_named(direction)};
        worker->add_rule(Rule::create(crossing, to_celsius(threshold, unit_word(unit))));
    }

    void watch_humidity(double threshold, const std::string& direction) const {
        const Crossing crossing{Quantity::humidity, direction_named(direction)};
        worker->add_rule(Rule::create(crossing, threshold));
    }

    void clear_thresholds() const { worker->clear_rules(); }

    // Runs for each new_data payload, by the connection that init makes. A quantity that is None
    // leaves its member alone, so a payload with only humidity keeps the last temperature.
    void update_cache(const Dict& payload) {
        shielded([&] {
            if (const Value celsius = payload.get(temperature_key); !celsius.is_none()) {
                last_celsius = to_float(celsius);
            }
            if (const Value humidity = payload.get(humidity_key); !humidity.is_none()) {
                last_humidity = to_float(humidity);
            }
        });
    }

private:
    // The worker's reader is looked up for each call, as it may be absent. An empty Reading then
    // takes the callers down the same path as a read that gave None.
    Reading read() const {
        const std::optional<Reader> reader = worker->reader.get();
        return reader ? reader->read() : Reading();
    }

    // Turns an Error from the steps into a log entry, an error signal and a None result, so the
    // Python caller sees no exception. The operation's name starts the message, as in "read_value
    // error: ...". Exceptions of other types pass through.
    Value reporting_errors(const char* operation, const std::function<Value()>& steps) const {
        try {
            return steps();
        } catch (const Error& error) {
            const std::string message = concat(operation, " error: ", error);
            logging::error(message, error);
            signals.error.emit(message);
            return none;
        }
    }

    Member<Worker, "_worker"> worker{self};
    // In Celsius and unrounded; cached_celsius does the rounding.
    Member<std::optional<double>, "_last_temp_c"> last_celsius{self};
    Member<std::optional<double>, "_last_humidity"> last_humidity{self};
    Signals signals{self};
};

} // namespace

LIVE_MODULE(LiveKy015Sensor, module) {
    require({"atexit", "logging", "threading", "time"});
    gpio::load(module);
    qt::core.load();

    // Reader::create finds its class by name in the module, so the class has to be defined before
    // a reader is made.
    Reader::define(module);
    Rule::define(module);
    Worker::define(module);

    // The component takes the worker's own parameters and then the parent, in the order of init's
    // arguments. A change to either list needs the same change in the other.
    Parameters parameters = Worker::parameters();
    parameters.emplace_back("parent", none);
    // The name "_update_cache" appears three times: here as a method, here as a slot, and in init,
    // which looks it up to connect it. They must stay the same.
    const Value component =
        Class<Sensor>(module, "DHTSensorQt", qt::Object::python_class())
            .with(Signals::declare<Sensor>)
            .constructor(&Sensor::init, parameters)
            .method("start_polling", &Sensor::start_polling, {{"interval_ms", none}})
            .method("stop_polling", &Sensor::stop_polling)
            .method("read_value", &Sensor::read_value, {{"unit", "C"}})
            .method("read_humidity", &Sensor::read_humidity)
            .method("set_interval_ms", &Sensor::set_interval, {"interval_ms"})
            .method("set_heartbeat_ms", &Sensor::set_heartbeat, {{"max_silence_ms", 0}})
            .method("get_last_temperature_c", &Sensor::cached_celsius)
            .method("get_last_humidity", &Sensor::cached_humidity)
            .method("temp_event", &Sensor::watch_temperature,
                    {"threshold", "direction", {"unit", "C"}})
            .method("humidity_event", &Sensor::watch_humidity, {"threshold", "direction"})
            .method("clear_thresholds", &Sensor::clear_thresholds)
            .method("_update_cache", &Sensor::update_cache, {"payload"})
            .decorate("_update_cache", qt::slot<Dict>())
            .define();
    // The class calls itself DHTSensorQt; this gives it a second name, that of the module.
    module.add("LiveKy015Sensor", component);
}

} // namespace live::dht
