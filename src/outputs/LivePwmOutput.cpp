// A square wave on one pin, by software PWM.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/member.h"
#include "platform/gpio.h"
#include "platform/host.h"

namespace live {
namespace {

// High for half of each period: at the default 500 Hz, that is 1 ms high and 1 ms low.
constexpr int duty_percent = 50;

class PwmOutput : public View {
public:
    using View::View;

    void init(const Value& pin, const Value& frequency_hz) {
        with_error_line("Error while initializing a sensor PwmOutputSensor", [&] {
            gpio::set_up_output(pin);
            // Keeps the value given at construction. A later set_frequency changes the running PWM
            // and leaves this member as it was.
            first_frequency = frequency_hz;
            // The member keeps the PWM object alive, since the wave would stop when it is freed.
            pwm = gpio::Pwm::create(pin, first_frequency);
            pwm->start(duty_percent);
        });
    }

    void set_frequency(const Value& frequency_hz) const {
        with_error_line("Error while changing the frequency PwmOutputSensor",
                        [&] { pwm->change_frequency(frequency_hz); });
    }

private:
    Member<Value, "frequency"> first_frequency{self};
    Member<gpio::Pwm, "pwm"> pwm{self};
};

} // namespace

LIVE_MODULE(LivePwmOutput, module) {
    gpio::load(module);
    host::load_utilities(module);
    // Runs while the module loads, so that pin numbering is settled before a constructor sets up a
    // pin.
    gpio::select_bcm_unless_set();

    Class<PwmOutput>(module, "LivePwmOutput")
        .constructor(&PwmOutput::init, {"pin_number", {"frequency", 500}})
        .method("set_frequency", &PwmOutput::set_frequency, {"frequency"})
        .define();
}

} // namespace live
