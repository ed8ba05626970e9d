// A soil moisture board: its limit output on a pin, its analog output on one converter input.

#include "analog/own_bus_input.h"
#include "events/edge_fan_out.h"

namespace live {
namespace {

class SoilMoistureSensor : public EdgeFanOut {
public:
    using EdgeFanOut::EdgeFanOut;

    void init(const Value& pin, const Value& pull, const Value& channel) {
        with_error_line("Error while initializing SoilMoistureSensor", [&] {
            set_up(pin, pull);
            analog.open(channel);
        });
    }

    Value read_volts() const { return analog.read_volts(); }

private:
    OwnBusInput analog{self};
};

} // namespace

LIVE_MODULE(LiveSoilMoistureSensor, module) {
    ads1115::load(module);
    gpio::load(module);
    gpio::select_bcm_unless_set();

    Class<SoilMoistureSensor>(module, "LiveSoilMoistureSensor")
        .constructor(&SoilMoistureSensor::init, {"pin_number", "pull_up_down", "analog_channel"})
        .method("read_input", &SoilMoistureSensor::read_volts)
        .method("read_voltage", &SoilMoistureSensor::read_volts)
        .with(EdgeFanOut::operations("is_limit_reached", "SoilMoistureSensor"))
        .define();
}

} // namespace live
