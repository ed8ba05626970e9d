// A water level probe on one converter input.

#include "analog/own_bus_input.h"
#include "binding/class.h"
#include "binding/error_line.h"
#include "platform/gpio.h"
#include "platform/host.h"

namespace live {
namespace {

class WaterLevelSensor : public View {
public:
    using View::View;

    void init(const Value& pin_number, const Value& channel) {
        with_error_line("Error while initializing a sensor WaterLevelSensor", [&] {
            pin = pin_number;
            analog.open(channel);
        });
    }

    Value read_volts() const { return analog.read_volts(); }

private:
    OwnBusInput analog{self};
    Member<Value, "pin_number"> pin{self}; // kept for the host, and never driven
};

} // namespace

LIVE_MODULE(LiveWaterLevelSensor, module) {
    host::load_utilities(module);
    ads1115::load(module);
    gpio::load(module);
    gpio::select_bcm_unless_set();

    Class<WaterLevelSensor>(module, "LiveWaterLevelSensor")
        .constructor(&WaterLevelSensor::init, {"pin_number", "analog_channel"})
        .method("read_input", &WaterLevelSensor::read_volts)
        .define();
}

} // namespace live
