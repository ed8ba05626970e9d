// Adafruit's ADS1115 driver, for sensors that reach the converter without the bus manager.
#pragma once

#include "binding/import.h"
#include "binding/module.h"
#include "platform/board.h"

#include <cstdint>

namespace live::ads1115 {

inline constinit Import driver{"adafruit_ads1x15.ads1115"};
inline constinit Import input_class{"adafruit_ads1x15.analog_in", "AnalogIn"};

/// Imports the board layer and the driver, as the module's `ADS`. Call it while the module loads.
inline void load(const Module& module) {
    require({"board", "busio"});
    module.add("ADS", driver.load());
    input_class.load();
}

/// One single-ended input. Each read is a conversion.
class Input : public View {
public:
    using View::View;

    Value volts() const { return self.get<"voltage">(); }
    std::int64_t counts() const { return self.get<"value">().as<std::int64_t>(); }
};

class Converter : public View {
public:
    using View::View;

    /// At the driver's default address and gain, on a bus object of its own.
    static Converter open() { return Converter(driver.call<"ADS1115">(board::open_i2c())); }

    Input input(const Value& number) const { return Input(input_class.object()(self, number)); }
};

} // namespace live::ads1115
