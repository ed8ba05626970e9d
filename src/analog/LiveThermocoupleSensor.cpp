// A thermocouple behind a MAX31855 on the SPI bus.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/failed_read.h"
#include "binding/member.h"
#include "platform/board.h"
#include "platform/drivers/max31855.h"
#include "platform/host.h"

namespace live {
namespace {

class Thermocouple : public View {
public:
    using View::View;

    void init(const Value& chip_select) {
        with_error_line("Error while initializing a sensor ThermocoupleSensor", [&] {
            const Value spi = board::spi();
            chip = max31855::Chip::open(spi, board::digital_pin(chip_select));
        });
    }

    Value read_celsius() const {
        return read_or_fail([&] { return chip->celsius(); });
    }

private:
    Member<max31855::Chip, "sensor"> chip{self};
};

} // namespace

LIVE_MODULE(LiveThermocoupleSensor, module) {
    host::load_utilities(module);
    board::load_spi();
    max31855::driver.load();

    Class<Thermocouple>(module, "LiveThermocoupleSensor")
        .constructor(&Thermocouple::init, {"pin_number"})
        .method("read_temp_c", &Thermocouple::read_celsius)
        .define();
}

} // namespace live
