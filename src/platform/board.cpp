/*
 * Looks up the board layer's modules by name at each call and keeps no reference itself. The load
 * functions run the same imports early, so that a missing module shows before a bus or pin is
 * wanted.
 */
#include "platform/board.h"

#include "binding/import.h"

namespace live::board {

void load_i2c() {
    require({"busio", {"board", {"SCL", "SDA"}}});
}

Value open_i2c() {
    const Value pins = import_module("board");
    const Value clock = pins.get<"SCL">();
    return import_module("busio").call<"I2C">(clock, pins.get<"SDA">());
}

void load_spi() {
    require({"board", {"digitalio", {"DigitalInOut"}}});
}

Value spi() {
    return import_module("board").call<"SPI">();
}

Value digital_pin(const Value& pin) {
    return import_from("digitalio", "DigitalInOut")(pin);
}

} // namespace live::board
