// The three pins of an RGB LED, each dimmed by software PWM.
#pragma once

#include "binding/containers.h"
#include "binding/member.h"
#include "binding/module.h"
#include "binding/number.h"
#include "lights/colour.h"

#include <array>
#include <vector>

namespace live::rgb {

/// Defines the module's `_PWMChannel`. Call it while the module loads.
void define_channel(const Module& module);

/// The part of an LED's members that concerns its pins: `rgb::Output output{self};`
class Output : public View {
public:
    using View::View;

    void configure(bool has_common_anode, const Integer& frequency_hz, double first_brightness);
    /// Takes the red, the green and the blue pin, and leaves them dark.
    void open(const std::array<Integer, 3>& pins);

    double get_brightness() const { return brightness; }
    /// Takes effect with the next `show`.
    void set_brightness(double level) { brightness = limited_brightness(level); }
    double duty_for(double level) const { return duty(level, brightness, common_anode); }

    // These two throw a RuntimeError once the pins are released.
    void show(const Colour& colour) const;
    void darken() const;

    /// Gives back whichever pins it still holds. A pin that fails keeps no other from its release.
    void release() const;

private:
    List open_channels() const;
    /// Gives the pins of the channels.
    std::vector<Value> stop_channels() const;

    Member<bool, "common_anode"> common_anode{self};
    Member<Integer, "frequency"> frequency{self};
    Member<double, "_gb"> brightness{self};
    Member<List, "_channels"> channels{self}; // absent while it holds no pins
};

} // namespace live::rgb
