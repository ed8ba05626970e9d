// One LED, dimmed by software PWM.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "platform/gpio.h"

namespace live {
namespace {

constexpr std::int64_t full_intensity = 255;

// The cast comes first so that the division keeps its fraction: 51 gives 51.0 / 255 * 100 = 20,
// where integer division would give 0.
double duty_percent(std::int64_t intensity) {
    return static_cast<double>(intensity) / full_intensity * 100;
}

class Led : public View {
public:
    using View::View;

    void init(const Integer& pin_number, const Integer& frequency_hz) {
        pin = pin_number;
        frequency = frequency_hz;
        remember(0);
        gpio::select_bcm_unless_set();
        gpio::disable_warnings();
        gpio::set_up_output(pin);
        pwm = gpio::Pwm::create(pin, frequency);
        running_pwm().start(0);
        // Set last, so that after a constructor that throws part way, close and the destructor
        // leave the pin alone.
        holds_pin = true;
    }

    bool is_led_on() const { return is_on; }
    std::int64_t get_intensity() const { return intensity; }
    Value get_pin() const { return pin; }

    void turn_on() { shine(full_intensity); }
    void turn_off() { shine(0); }
    // Values out of range are clamped, not refused: 300 shines as 255, and -5 switches the LED
    // off.
    void set_intensity(const Integer& value) { shine(value.clamped(0, full_intensity)); }

    void cleanup() {
        if (!is_open()) {
            return;
        }
        try {
            // The PWM stops before the pin goes low, as a running one could raise it again. The
            // pin is given up last, because it must still be an output when it is driven low.
            running_pwm().stop();
            gpio::output(pin, gpio::Level::low);
            gpio::clean_up(pin);
        } catch (const Error& error) {
            // Printed and not passed on, so that the flag and the PWM member below are still
            // cleared.
            print(concat("Cleanup error: ", error));
        }
        holds_pin = false;
        // Kept, it would block the pin's next PWM, or stop that one when it is freed at last.
        pwm = std::nullopt;
    }

    void close() const {
        // Once cleanup has run, turning off would throw for want of a PWM, so a second close does
        // nothing.
        if (is_open()) {
            dispatch<"turn_LED_off">();
            dispatch<"cleanup">();
        }
    }

    void destroy() const {
        if (is_open()) {
            dispatch<"cleanup">();
        }
    }

private:
    // Existence is tested first, since an object whose constructor failed has no flag. It counts
    // as closed.
    bool is_open() const { return holds_pin.exists() && holds_pin; }

    gpio::Pwm running_pwm() const {
        // Empty after cleanup, so switching a closed LED ends in this RuntimeError.
        const std::optional<gpio::Pwm> running = pwm;
        if (!running) {
            throw Error(RuntimeError, concat("LED on GPIO ", pin, " is closed."));
        }
        return *running;
    }

    void remember(std::int64_t level) {
        is_on = level > 0;
        intensity = level;
    }

    void shine(std::int64_t level) {
        // Fetched before the new level is remembered, so that a closed LED throws and keeps its
        // recorded state.
        const gpio::Pwm dimmer = running_pwm();
        remember(level);
        if (level > 0) {
            dimmer.change_duty_cycle(duty_percent(level));
        } else {
            dimmer.change_duty_cycle(0);
            gpio::output(pin, gpio::Level::low);
        }
    }

    Member<Integer, "pin"> pin{self};
    Member<Integer, "frequency"> frequency{self};
    Member<bool, "_is_on"> is_on{self};
    Member<std::int64_t, "_intensity_value"> intensity{self};
    Member<std::optional<gpio::Pwm>, "_pwm"> pwm{self};
    Member<bool, "_holds_pin"> holds_pin{self}; // absent until the constructor has succeeded
};

} // namespace

LIVE_MODULE(LiveLedLight, module) {
    gpio::load(module);

    Class<Led>(module, "LiveLedLight")
        .constructor(&Led::init, {"pin", {"frequency", 1000}})
        .method("is_led_on", &Led::is_led_on)
        .method("turn_LED_on", &Led::turn_on)
        .method("turn_LED_off", &Led::turn_off)
        .method("intensity", &Led::set_intensity, {"value"})
        .method("get_intensity", &Led::get_intensity)
        .method("get_pin", &Led::get_pin)
        .method("cleanup", &Led::cleanup)
        .method("close", &Led::close)
        .scope("close")
        .destructor(&Led::destroy)
        .define();
}

} // namespace live
