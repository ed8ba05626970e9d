// Adafruit's driver of the MAX31855 thermocouple converter.
#pragma once

#include "binding/import.h"
#include "binding/view.h"

namespace live::max31855 {

inline constinit Import driver{"adafruit_max31855"};

class Chip : public View {
public:
    using View::View;
    static Chip open(const Value& spi, const Value& chip_select) {
        return Chip(driver.call<"MAX31855">(spi, chip_select));
    }

    /// Throws where the thermocouple is broken or shorted.
    Value celsius() const { return self.get<"temperature">(); }
};

} // namespace live::max31855
