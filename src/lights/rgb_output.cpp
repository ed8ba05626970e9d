/*
 * Runs a PWM on each of three pins and turns colours into duty cycles for them. `configure` comes
 * before `open`, which reads the frequency and the polarity that it stores. `open` fills a list of
 * channels, and that list is the state the others share: `show` and `darken` throw while it is
 * absent, and `release` then does nothing.
 */
#include "lights/rgb_output.h"

#include "binding/class.h"
#include "binding/error.h"
#include "platform/gpio.h"
#include "platform/process.h"

namespace live::rgb {

namespace {

class Channel : public View {
public:
    using View::View;

    static Channel create(const Value& pin, const gpio::Pwm& pwm) {
        return Channel(this_module().get<"_PWMChannel">()(named<"pin">(pin), named<"pwm">(pwm)));
    }

    void init(const Value& pin_number, const gpio::Pwm& dimmer) {
        pin = pin_number;
        pwm = dimmer;
    }

    Member<Value, "pin"> pin{self};
    Member<gpio::Pwm, "pwm"> pwm{self};
};

} // namespace

void define_channel(const Module& module) {
    Class<Channel>(module, "_PWMChannel").constructor(&Channel::init, {"pin", "pwm"}).define();
}

void Output::configure(bool has_common_anode, const Integer& frequency_hz,
                       double first_brightness) {
    common_anode = has_common_anode;
    frequency = frequency_hz;
    set_brightness(first_brightness);
}

void Output::open(const std::array<Integer, 3>& pins) {
    gpio::select_bcm_unless_set();
    gpio::disable_warnings();
    channels = List();
    for (const Integer& pin : pins) {
        gpio::set_up_output(pin);
        const gpio::Pwm pwm = gpio::Pwm::create(pin, frequency);
        // With a common anode this is 100 percent, which holds the pin high and so the LED dark; 0
        // would light it fully.
        pwm.start(dark_duty(common_anode));
        // Recorded at once, so that if a later pin throws, `release` still finds this one.
        channels->append(Channel::create(pin, pwm));
    }
}

void Output::show(const Colour& colour) const {
    // A level of 51 at brightness 0.5 is lit for 10 percent of the time, which a common anode
    // turns into a duty of 90.
    const std::array duties{duty_for(colour[0]), duty_for(colour[1]), duty_for(colour[2])};
    const List open = open_channels();
    for (int i = 0; i < std::ssize(duties) && i < open.size(); ++i) {
        Channel(open[i]).pwm->change_duty_cycle(duties[i]);
    }
}

void Output::darken() const {
    for (const Value& channel : open_channels()) {
        Channel(channel).pwm->change_duty_cycle(dark_duty(common_anode));
    }
}

void Output::release() const {
    if (!channels.exists()) {
        return;
    }
    const std::vector<Value> pins = stop_channels();
    // A PWM object that outlived its pin would stop the PWM of the pin's next owner.
    channels.erase();
    try_finally(process::collect_garbage, [&] {
        for (const Value& pin : pins) {
            ignoring_errors([&] { gpio::clean_up(pin); });
        }
    });
}

List Output::open_channels() const {
    if (!channels.exists()) {
        throw Error(RuntimeError, "RGB LED is closed.");
    }
    return channels;
}

std::vector<Value> Output::stop_channels() const {
    std::vector<Value> pins;
    for (const Value& item : channels.object()) {
        ignoring_errors([&] {
            const Channel channel(item);
            // Noted before the PWM is touched, so that the pin is given back even if stopping it
            // throws.
            pins.push_back(channel.pin);
            channel.pwm->change_duty_cycle(dark_duty(common_anode));
            channel.pwm->stop();
        });
    }
    return pins;
}

} // namespace live::rgb
