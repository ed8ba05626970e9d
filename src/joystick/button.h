#pragma once

#include "binding/error_line.h"
#include "binding/member.h"
#include "platform/gpio.h"

namespace live::joystick {

/// A second view of the joystick: its push button. The axes work without one, and even without the
/// GPIO layer.
class Button : public View {
public:
    using View::View;

    /// Prepares the GPIO layer while the module loads, and sets `GPIO_AVAILABLE`.
    static void load_gpio(const Module& module) {
        try {
            gpio::load(module);
            gpio::disable_warnings();
            gpio::select_bcm_unless_set();
            module.add("GPIO_AVAILABLE", true);
        } catch (const Error&) {
            module.add("GPIO_AVAILABLE", false);
            print("Warning: RPi.GPIO not available. Button functionality disabled.");
        }
    }

    /// Touches no pin yet.
    void create_members(const Value& pin_number, gpio::Pull pull) {
        pin = pin_number;
        watched = false;
        ready = false;
        active_low = pull == gpio::Pull::up;
    }

    void set_up(gpio::Pull pull) {
        if (is_wired()) {
            with_error_line(concat("GPIO setup failed for pin ", pin, ":"), [&] {
                gpio::set_up_input(pin, pull);
                ready = true;
            });
        }
    }

    bool is_pressed() const { return is_wired() && ready && (gpio::input(pin) == 0) == active_low; }

    void stop_watching() {
        if (is_wired() && watched) {
            gpio::remove_event_detect(pin);
            watched = false;
        }
    }

    void release() const {
        if (is_wired()) {
            ignoring_errors([&] { gpio::clean_up(pin); });
        }
    }

private:
    bool is_wired() const {
        return this_module().get<"GPIO_AVAILABLE">().truth() && !pin->is_none();
    }

    Member<Value, "button_pin"> pin{self};
    Member<bool, "_event_registered"> watched{self}; // only ever set by the host
    Member<bool, "_button_gpio_ready"> ready{self};
    Member<bool, "_button_active_low"> active_low{self};
};

} // namespace live::joystick
