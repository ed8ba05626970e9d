// The two ways in which a frame reaches its LEDs: a MAX7219 chain on SPI, an HT16K33 on I2C.
#pragma once

#include "binding/module.h"
#include "platform/pillow.h"

#include <algorithm>

namespace live::matrix {

/// A display is made of square blocks of LEDs.
constexpr int block_size = 8;

constexpr int blocks_in(int width) {
    return std::max(1, width / block_size);
}

/// From 0 to 1. NaN is full brightness.
constexpr double limited_brightness(double level) {
    return level < 1.0 ? std::max(0.0, level) : 1.0;
}

/// Defines the module's `_coerce_rotate`, `_SPIBackend` and `_I2CBackend`. Each back end imports
/// its driver only when it is created, so a Pi needs just the one that it uses.
void define_back_ends(const Module& module);

/// Either back end.
class BackEnd : public View {
public:
    using View::View;

    void display(const pillow::Image& image) const { dispatch<"display_image">(image); }
    void set_brightness(double level) const { dispatch<"set_brightness">(level); }
    void clear() const { dispatch<"clear">(); }
};

} // namespace live::matrix
