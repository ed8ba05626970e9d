#include "dht/worker.h"

#include "binding/exact.h"
#include "binding/text.h"
#include "binding/wait.h"
#include "platform/logging.h"
#include "platform/qt/clock.h"
#include "platform/qt/timer.h"

#include <cmath>
#include <limits>

namespace live::dht {

namespace {

constexpr int shortest_interval_ms = 2000; // the sensor measures no more often
constexpr double least_temperature_change = 0.1;
constexpr double least_humidity_change = 0.5;

bool has_moved(std::optional<double> value, std::optional<double> announced, double least_change) {
    return value && (!announced || std::abs(*value - *announced) >= least_change);
}

class PollingThread : public Worker {
public:
    using Worker::Worker;

    void init(const ExactText& sensor_type, const Integer& gpio_pin, const Integer& interval,
              const Integer& max_silence, const Integer& log_level) {
        construct();
        logging::configure(log_level, "%(asctime)s - %(levelname)s - %(message)s");
        model_name = upper_case(sensor_type);
        if (model_name.get() != dht11.name && model_name.get() != dht22.name) {
            throw Error(ValueError, "Unsupported sensor type. Use 'DHT11' or 'DHT22'.");
        }
        pin = gpio_pin;
        interval_ms = interval.at_least(shortest_interval_ms);
        temperature_step = least_temperature_change;
        humidity_step = least_humidity_change;
        max_silence_ms = max_silence.at_least(0);
        reader = std::nullopt;
        last_celsius = std::nullopt;
        last_humidity = std::nullopt;
        announced_celsius = std::nullopt;
        announced_humidity = std::nullopt;
        silence = qt::ElapsedTimer::create();
        poll_timer = std::nullopt;
        rules = List();
    }

    void run() {
        shielded([&] {
            if (build_reader()) {
                tick_until_stopped();
            }
            if (is_interruption_requested()) { // `stop` may have come before the reader was there
                release_reader();
            }
        });
    }

    void stop() {
        logging::info("Stopping DHT worker thread...");
        request_interruption();
        poll_timer = std::nullopt; // `run` stops it: a timer obeys only its own thread
        try_finally([&] { release_reader(); }, [&] { quit(); });
    }

    void halt() const { dispatch<"stop">(); }

    void on_owner_destroyed() const {
        shielded([&] {
            stop_and_wait();
            discard_posted_events(); // a last tick, which would only log an error
        });
    }

    void change_interval(const Integer& interval) {
        interval_ms = interval.at_least(shortest_interval_ms);
        if (const std::optional<qt::Timer> timer = poll_timer.get()) {
            timer->queue_slot("start", {timer_interval_ms()});
            logging::info(concat("Poll interval changed to ", interval_ms, "ms"));
        }
    }

    void change_heartbeat(const Integer& max_silence) { max_silence_ms = max_silence.at_least(0); }

    void on_tick() {
        shielded([&] {
            try {
                poll();
            } catch (const Error& error) {
                logging::error(concat("Poll error: ", error), error);
                signals.error.emit(error.text());
            }
        });
    }

    void announce_if_due() {
        const std::optional<double> celsius = last_celsius.get();
        const std::optional<double> humidity = last_humidity.get();
        if (!has_moved(celsius, announced_celsius.get(), temperature_step) &&
            !has_moved(humidity, announced_humidity.get(), humidity_step) && !is_heartbeat_due()) {
            return;
        }
        signals.new_data.emit(Dict::of({{temperature_key, to_hundredths(celsius)},
                                        {humidity_key, to_hundredths(humidity)},
                                        {timestamp_key, qt::milliseconds_since_epoch()}}));
        if (celsius) {
            announced_celsius = celsius;
        }
        if (humidity) {
            announced_humidity = humidity;
        }
        silence->start();
    }

    void append_rule(const Rule& rule) const { rules->append(rule); }
    void remove_rules() const { rules->clear(); }

    void rearm(Rule rule, const Value& reading) const {
        if (!reading.is_none()) {
            rule.rearm_if_outside_band(to_float(reading));
        }
    }

    void check_rules() const {
        const std::optional<double> celsius = last_celsius.get();
        const std::optional<double> humidity = last_humidity.get();
        const std::int64_t now_ms = qt::milliseconds_since_epoch();
        for (const Value& each : rules.get()) { // a receiver may add rules, or clear them
            Rule rule(each);
            const std::optional<Crossing> crossing = rule.crossing();
            const auto reading =
                crossing && crossing->quantity == Quantity::temperature ? celsius : humidity;
            dispatch<"rearm_if_outside_band">(rule, reading);
            if (crossing && reading && rule.fires_at(*reading)) {
                announce_crossing(rule, *crossing, *reading, now_ms);
                rule.armed = false;
            }
        }
    }

private:
    bool build_reader() {
        try {
            reader = Reader::create(pin, model_name.get() == dht11.name ? dht11 : dht22);
            logging::info(concat("DHT sensor initialized on GPIO", pin));
            return true;
        } catch (const Error& error) {
            signals.error.emit(concat("Failed to initialize DHT sensor: ", error));
            logging::error(concat("Sensor init failed: ", error), error);
            return false;
        }
    }

    void release_reader() {
        if (const std::optional<Reader> held = reader.get()) {
            reader = std::nullopt; // first, so that no other thread begins a read or a release
            held->exit();
        }
    }

    void tick_until_stopped() {
        silence->start();
        // PyQt deletes a timer without a parent along with the application, on the wrong thread.
        const qt::Timer timer = qt::Timer::create(event_dispatcher(), bound<"_on_poll_timeout">());
        poll_timer = timer;
        try_finally(
            [&] {
                timer.make_precise();
                timer.start(timer_interval_ms());
                logging::info(concat("Polling started with ", interval_ms, "ms interval"));
                run_event_loop();
            },
            [&] {
                poll_timer = std::nullopt;
                timer.stop();
                timer.delete_later();
            });
    }

    /// A Qt timer counts in 32 bits, which is 24 days.
    std::int64_t timer_interval_ms() const {
        return interval_ms->clamped(0, std::numeric_limits<std::int32_t>::max());
    }

    void poll() {
        const std::optional<Reader> held = reader.get();
        if (!held) { // a tick was already on its way when the polling stopped
            throw Error(RuntimeError, "DHT sensor is not running");
        }
        const Reading reading = held->read();
        if (!reading.celsius.is_none()) {
            last_celsius = reading.celsius.as<double>();
        }
        if (!reading.humidity.is_none()) {
            last_humidity = reading.humidity.as<double>();
        }
        if (reading.celsius.is_none() && reading.humidity.is_none()) {
            logging::debug("Both temperature and humidity read failed");
        } else {
            dispatch<"_maybe_emit_newdata">();
        }
        dispatch<"_check_thresholds">();
    }

    bool is_heartbeat_due() const {
        const std::chrono::milliseconds limit(
            max_silence_ms->clamped(0, std::numeric_limits<std::int64_t>::max()));
        return limit > 0ms && silence->has_expired(limit);
    }

    void announce_crossing(const Rule& rule, Crossing crossing, double reading,
                           std::int64_t now_ms) const {
        const bool of_temperature = crossing.quantity == Quantity::temperature;
        const Dict event =
            Dict::of({{of_temperature ? temperature_key : humidity_key, to_hundredths(reading)},
                      {"threshold", rule.threshold},
                      {"hysteresis", rule.hysteresis},
                      {timestamp_key, now_ms}});
        if (crossing.direction == Direction::rising) {
            of_temperature ? signals.temperature_rise.emit(event)
                           : signals.humidity_rise.emit(event);
        } else {
            of_temperature ? signals.temperature_fall.emit(event)
                           : signals.humidity_fall.emit(event);
        }
    }

    Member<std::string, "_sensor_type_key"> model_name{self};
    Member<Integer, "_gpio_pin"> pin{self};
    Member<Integer, "_interval_ms"> interval_ms{self};
    Member<double, "_temp_eps"> temperature_step{self};
    Member<double, "_hum_eps"> humidity_step{self};
    Member<Integer, "_max_silence_ms"> max_silence_ms{self}; // 0 for no heartbeat
    Member<std::optional<double>, "_last_temp_c"> last_celsius{self};
    Member<std::optional<double>, "_last_humidity"> last_humidity{self};
    Member<std::optional<double>, "_emitted_temp_c"> announced_celsius{self};
    Member<std::optional<double>, "_emitted_humidity"> announced_humidity{self};
    Member<qt::ElapsedTimer, "_since_emit"> silence{self};
    Member<std::optional<qt::Timer>, "_poll_timer"> poll_timer{self};
    Member<List, "_rules"> rules{self};
};

} // namespace

void Worker::define(const Module& module) {
    module.add("_DEFAULT_TEMP_EPS", least_temperature_change);
    module.add("_DEFAULT_HUM_EPS", least_humidity_change);
    Class<PollingThread>(module, "_DHTWorker", python_class())
        .with(Signals::declare<PollingThread>)
        .with(declare_lifetime<PollingThread>)
        .constructor(&PollingThread::init, parameters())
        .method("run", &PollingThread::run)
        .method("stop", &PollingThread::stop)
        .method("_on_owner_destroyed", &PollingThread::on_owner_destroyed)
        .decorate("_on_owner_destroyed", qt::slot<>())
        .method("set_interval_ms", &PollingThread::change_interval, {"interval_ms"})
        .decorate("set_interval_ms", qt::slot<int>())
        .method("set_heartbeat_ms", &PollingThread::change_heartbeat, {"max_silence_ms"})
        .decorate("set_heartbeat_ms", qt::slot<int>())
        .method("_on_poll_timeout", &PollingThread::on_tick)
        .decorate("_on_poll_timeout", qt::slot<>())
        .method("_maybe_emit_newdata", &PollingThread::announce_if_due)
        .method("add_rule", &PollingThread::append_rule, {"rule"})
        .method("clear_thresholds", &PollingThread::remove_rules)
        .method("rearm_if_outside_band", &PollingThread::rearm, {"rule", "value"})
        .method("_check_thresholds", &PollingThread::check_rules)
        .define();
}

Parameters Worker::parameters() {
    return {"sensor_type",
            "gpio_pin",
            "*",
            {"interval_ms", shortest_interval_ms},
            {"max_silence_ms", 0},
            {"log_level", logging::info_level()}};
}

Worker Worker::create(const std::string& sensor_type, const Integer& pin,
                      const Integer& interval_ms, const Integer& max_silence_ms,
                      const Integer& log_level) {
    return Worker(this_module().get<"_DHTWorker">()(
        sensor_type, pin, named<"interval_ms">(interval_ms),
        named<"max_silence_ms">(max_silence_ms), named<"log_level">(log_level)));
}

void Worker::end_with(const qt::Object& owner) const {
    qt::Signal<"destroyed">(owner).connect(bound<"_on_owner_destroyed">());
}

void Worker::stop_and_wait() const {
    if (is_running()) {
        dispatch<"stop">();
        wait(2000ms);
    }
}

} // namespace live::dht
