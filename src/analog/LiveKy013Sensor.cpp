// The KY-013 analog thermometer.

#include "analog/own_bus_input.h"
#include "analog/thermistor.h"
#include "binding/error_line.h"
#include "binding/number.h"
#include "platform/host.h"
#include "platform/qt/update_cycle.h"

namespace live {
namespace {

/// Newer drivers have dropped the names `P0` to `P3`, but all take the numbers behind them.
std::int64_t input_for(const Integer& channel) {
    const std::int64_t number = channel.clamped(0, 4);
    return number < 4 ? number : 0;
}

class Thermometer : public qt::Object {
public:
    using Object::Object;

    void init(const Value& channel, const Value& parent) {
        construct(parent);
        cycle.create();
        last_temperature = none;
        with_error_line("Error while initializing a sensor Ky013Sensor", [&] {
            const auto converter = ads1115::Converter::open();
            supply_volts = 3.3;
            analog.input = converter.input(input_for(Integer(channel)));
        });
    }

    Value read_celsius() const {
        return read_or_fail([&] {
            const double first = share_of_supply();
            const auto celsius = thermistor::celsius(first, share_of_supply());
            return celsius ? Value(*celsius) : failed_read;
        });
    }

    Value has_signal() const {
        return read_or_fail([&] { return analog.input->volts() > 0; });
    }

    void start_update(const Value& interval_ms) { cycle.start(interval_ms); }
    void stop_update() const { cycle.stop(); }

    void tick() {
        shielded([&] {
            const Value temperature = dispatch<"read_temp_c">();
            if (temperature != last_temperature) {
                last_temperature = temperature;
                temperature_changed.emit();
            }
        });
    }

private:
    double share_of_supply() const {
        const auto volts = analog.input->volts().as<double>();
        return divide(volts, supply_volts);
    }

    OwnBusInput analog{self};
    qt::UpdateCycle cycle{self};
    Member<Value, "_last_temp"> last_temperature{self};
    Member<double, "voltageMax"> supply_volts{self};
    qt::Signal<"temperature_changed"> temperature_changed{self};
};

} // namespace

LIVE_MODULE(LiveKy013Sensor, module) {
    host::load_utilities(module);
    ads1115::load(module);
    qt::core.load();

    Class<Thermometer>(module, "LiveKy013Sensor", qt::Object::python_class())
        .attribute("temperature_changed", qt::signal<>())
        .constructor(&Thermometer::init, {{"channel", 0}, {"parent", none}})
        .method("read_temp_c", &Thermometer::read_celsius)
        .method("read_raw_input_signal", &Thermometer::has_signal)
        .method("start_update", &Thermometer::start_update, {{"interval_ms", none}})
        .method("stop_update", &Thermometer::stop_update)
        .method("_update_event", &Thermometer::tick)
        .define();
}

} // namespace live
