// The board layer, Adafruit Blinka: the buses and pins that the chip drivers are handed.
#pragma once

#include "binding/value.h"

namespace live::board {

/// Imports `busio`, and `SCL` and `SDA` from `board`. Throws an ImportError where one is missing.
void load_i2c();

/// A new bus object on the default I2C pins. It knows nothing of the bus manager and its locks.
Value open_i2c();

/// Imports `board`, and `DigitalInOut` from `digitalio`.
void load_spi();

/// The default SPI bus.
Value spi();

/// `pin` is one of the board layer's pin objects, such as `board.D5`.
Value digital_pin(const Value& pin);

} // namespace live::board
