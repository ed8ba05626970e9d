// The KY-035 analog board, on a channel of the shared converter.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/failed_read.h"
#include "binding/number.h"
#include "platform/converter_claim.h"
#include "platform/host.h"
#include "platform/i2c.h"

namespace live {
namespace {

constexpr double series_ohms = 10'000;

class AnalogBoard : public View {
public:
    using View::View;

    void init(const Value& channel, const Value& gain, const Value& address) {
        supply_volts = 3.3;
        analog.channel = Integer(channel);
        analog.address = Integer(address);
        analog.held = false;
        analog.set_up_or_release("KY-035 sensor initialization failed: ", [&] {
            analog.claim(address, gain, address == SensorChannel::default_address);
        });
    }

    std::optional<double> read_voltage() const { return analog.reading(); }
    Value read_value() const { return dispatch<"read_raw_input_signal">(); }

    Value read_resistance() const {
        try {
            const auto volts = read_value().as<std::optional<double>>();
            if (!volts || *volts <= 0 || *volts > supply_volts) {
                return failed_read;
            }
            return divide(*volts, supply_volts - *volts) * series_ohms;
        } catch (const Error& error) {
            print_error_line("Resistance calculation error:", error);
            return failed_read;
        }
    }

    std::string detected_address() const { return i2c::in_hex(analog.address); }
    Value detected_channel() const { return analog.channel; }
    std::string mode_info() const { return "Analog mode " + analog.description(); }

    void cleanup() { analog.release(); }
    void close() const { dispatch<"cleanup">(); }

private:
    SensorChannel analog{self};
    Member<double, "voltageMax"> supply_volts{self};
};

} // namespace

LIVE_MODULE(LiveKy035Sensor, module) {
    host::load_utilities(module);
    bus_manager::load();

    Class<AnalogBoard>(module, "LiveKy035Sensor")
        .constructor(&AnalogBoard::init,
                     {{"channel", 0}, {"gain", 1}, {"i2c_address", SensorChannel::default_address}})
        .method("read_raw_input_signal", &AnalogBoard::read_voltage)
        .method("read_value", &AnalogBoard::read_value)
        .method("read_resistance", &AnalogBoard::read_resistance)
        .property("detected_address", &AnalogBoard::detected_address)
        .property("detected_channel", &AnalogBoard::detected_channel)
        .property("mode_info", &AnalogBoard::mode_info)
        .method("cleanup", &AnalogBoard::cleanup)
        .method("close", &AnalogBoard::close)
        .destructor(&AnalogBoard::close)
        .define();
}

} // namespace live
