// A chain of MAX7219 modules on SPI, through the host's luma.led_matrix.
#pragma once

#include "platform/pillow.h"

namespace live::max7219 {

/// Imports the driver and its SPI interface. Throws an ImportError where one is missing.
void load();

/// Opens a chip select of an SPI bus. No GPIO pin is touched.
Value open_spi(int bus, int chip_select);

struct Layout {
    int modules;
    int quarter_turns;
    Value block_orientation; // of each module, in degrees
    bool reversed;
};

class Chain : public View {
public:
    using View::View;
    static Chain create(const Value& spi, const Layout& layout);

    static constexpr int full_contrast = 255;
    void set_contrast(int contrast) const;
    /// The image has one bit a pixel, and the size of the chain.
    void display(const pillow::Image& image) const;
};

} // namespace live::max7219
