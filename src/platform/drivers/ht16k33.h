// An 8x8 matrix behind an HT16K33 on I2C, through the host's Adafruit driver.
#pragma once

#include "binding/view.h"

namespace live::ht16k33 {

/// Imports the driver. Throws an ImportError where it is missing.
void load();

class Matrix : public View {
public:
    using View::View;
    static Matrix create(const Value& bus, const Value& address);

    /// Until then the driver sends its whole buffer after each change.
    void send_only_on_show() const;

    void clear() const;
    void set_lit(int x, int y, bool lit) const;
    void show() const;

    /// The chip has the steps 0 to `full_brightness`.
    static constexpr int full_brightness = 15;
    void set_brightness(int step) const;
};

} // namespace live::ht16k33
