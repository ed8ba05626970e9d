// The KY-023 joystick: two axes on channels of the shared converter, and a button on a pin.

#include "binding/class.h"
#include "binding/enumeration.h"
#include "binding/exact.h"
#include "binding/number.h"
#include "binding/wait.h"
#include "joystick/button.h"
#include "joystick/calibration.h"
#include "joystick/error.h"
#include "platform/converter_claim.h"
#include "platform/i2c.h"
#include "platform/qt/timer.h"

#include <vector>

namespace live::joystick {
namespace {

constexpr int quick_calibration_samples = 10;
constexpr auto calibration_pause = 100ms;

gpio::Pull pull_named(const Value& word) {
    if (word == "up") {
        return gpio::Pull::up;
    }
    return word == "down" ? gpio::Pull::down : gpio::Pull::off;
}

Value direction_named(const std::string& words) {
    return this_module().get<"JoystickDirection">()(words);
}

struct Samples {
    std::vector<double> x;
    std::vector<double> y;
};

class Joystick : public qt::Object {
public:
    using Object::Object;

    void init(const Integer& address, const Integer& x_channel, const Integer& y_channel,
              const std::optional<Integer>& button_pin, double dead_zone_volts, double supply,
              bool auto_calibrate, const std::optional<ExactText>& pull_word, double gain) {
        construct();
        bus_manager::validate_gain(gain);
        x.address = bus_manager::find_converter(address);
        choose_channels(x_channel, y_channel);

        const gpio::Pull pull = pull_named(pull_word);
        button.create_members(button_pin, pull);
        dead_zone = dead_zone_volts;
        keep({{"vdd", supply}});
        x.forget_converter();
        x.held = false;
        y.held = false;
        last_direction = direction_named("CENTER");
        const AxisRange whole_supply{0, supply / 2, supply};
        calibration.set(whole_supply, whole_supply);
        timer = qt::Timer::create(none, bound<"_poll">());

        open_converter(gain);
        claim_channels();
        try {
            button.set_up(pull);
            if (auto_calibrate) {
                calibrate_centres();
            }
        } catch (const Raised&) { // the host gets no joystick to clean up
            button.release();
            release_channels();
            throw;
        }
    }

    // Readings.

    double x_volts() const { return x.volts(); }
    double y_volts() const { return y.volts(); }
    bool is_button_pressed() const { return button.is_pressed(); }

    Tuple raw_values() const {
        return Tuple::of({dispatch<"read_raw_x_voltage">(), dispatch<"read_raw_y_voltage">(),
                          dispatch<"is_button_pressed">()});
    }

    double normalised(double volts, double centre, double lowest, double highest) const {
        return position(volts, {lowest, centre, highest}, dead_zone);
    }

    double x_position() const {
        const auto volts = dispatch<"read_raw_x_voltage">().as<double>();
        return position(volts, calibration.x(), dead_zone);
    }

    /// Pushing the stick up lowers the voltage.
    double y_position() const {
        const auto volts = dispatch<"read_raw_y_voltage">().as<double>();
        return -position(volts, calibration.y(), dead_zone);
    }

    Tuple positions() const {
        return Tuple::of({dispatch<"read_x_position">(), dispatch<"read_y_position">(),
                          dispatch<"is_button_pressed">()});
    }

    Value get_direction(double threshold) const {
        const auto [right, up] = axes_of(dispatch<"read_position">());
        return direction_named(direction(right, up, threshold));
    }

    // Polling.

    void start_update(const Integer& interval_ms) const { timer->start(interval_ms); }
    void set_update_time(const Integer& interval_ms) const { timer->set_interval(interval_ms); }
    void stop_update() const { timer->stop(); }

    void poll() {
        shielded([&] { with_error_line("Polling error:", [&] { report(); }); });
    }

    // Calibration.

    void calibrate_centres() {
        Samples samples;
        for (int i = 0; i < quick_calibration_samples; ++i) {
            add_sample(samples);
        }
        calibration.set_centres(mean(samples.x), mean(samples.y));
    }

    Dict calibrate(const Integer& seconds) {
        try {
            const Samples samples = sample_for(seconds);
            if (samples.x.empty()) {
                throw error("No calibration data collected");
            }
            calibration.set(measured_range(samples.x), measured_range(samples.y));
            return calibration.to_dict();
        } catch (const Error& cause) {
            throw error(concat("Calibration failed: ", cause)).caused_by(cause);
        }
    }

    Dict get_calibration() const { return calibration.to_dict(); }
    void load_calibration(const Exact<Dict>& data) const { calibration.load(data); }

    // Release.

    void remove_button_callbacks() { button.stop_watching(); }

    void cleanup() {
        timer->stop();
        dispatch<"remove_button_callbacks">();
        button.release();
        release_channels();
    }

private:
    void choose_channels(const Value& x_channel, const Value& y_channel) {
        x.channel = x_channel;
        y.channel = y_channel;
        if (x_channel == y_channel) {
            throw error("X and Y channels must be different");
        }
        for (const Value& channel : {x_channel, y_channel}) {
            if (channel < 0 || channel > 3) {
                throw error(concat("Invalid channel ", channel, "; must be 0..3"));
            }
        }
    }

    void open_converter(double gain) {
        try {
            x.open_converter(gain);
        } catch (const Error& cause) {
            throw error(concat("Failed to get ADS wrapper: ", cause)).caused_by(cause);
        }
    }

    void claim_channels() {
        const auto claim = [](auto& axis) {
            if (!axis.try_claim()) {
                throw error(concat("Addr ", i2c::in_hex(axis.address), " ch", axis.channel,
                                   " already in use"));
            }
        };
        try {
            claim(x);
            claim(y);
        } catch (const Raised&) {
            x.release();
            throw;
        }
    }

    void release_channels() {
        x.release();
        y.release();
    }

    /// The first two items of a reading; the third is the button.
    static std::pair<double, double> axes_of(const Value& reading) {
        const Tuple items = unpack(reading, 3);
        return {items[0].as<double>(), items[1].as<double>()};
    }

    void report() {
        const auto [right, up] = axes_of(dispatch<"read_position">());
        moved.emit(right, up);
        const EnumMember heading(dispatch<"get_direction">());
        if (Value(heading) != last_direction) {
            last_direction = heading;
            direction_changed.emit(heading.value().as<std::string>());
        }
    }

    void add_sample(Samples& samples) const {
        const auto [x_sample, y_sample] = axes_of(dispatch<"read_raw_values">());
        samples.x.push_back(x_sample);
        samples.y.push_back(y_sample);
    }

    Samples sample_for(const Value& seconds) const {
        Samples samples;
        const double start = wall_time();
        while (wall_time() - start < seconds) {
            add_sample(samples);
            sleep(calibration_pause);
        }
        return samples;
    }

    ChannelClaim<"x_channel_num", "_claimed_x"> x{self};
    ChannelClaim<"y_channel_num", "_claimed_y"> y{self};
    Button button{self};
    Calibration calibration{self};
    Member<double, "deadzone_v"> dead_zone{self};
    Member<Value, "_last_direction"> last_direction{self}; // as last announced
    Member<qt::Timer, "_timer"> timer{self};
    qt::Signal<"moved", double, double> moved{self};
    qt::Signal<"directionChanged", std::string> direction_changed{self};
};

void define_types(const Module& module) {
    Class<View>(module, "JoystickError", error_class(Exception))
        .help("Exception raised for joystick-related errors.")
        .define();
    define_enumeration(module, "JoystickDirection",
                       {{"CENTER", "CENTER"},
                        {"UP", "UP"},
                        {"DOWN", "DOWN"},
                        {"LEFT", "LEFT"},
                        {"RIGHT", "RIGHT"},
                        {"UP_LEFT", "UP-LEFT"},
                        {"UP_RIGHT", "UP-RIGHT"},
                        {"DOWN_LEFT", "DOWN-LEFT"},
                        {"DOWN_RIGHT", "DOWN-RIGHT"},
                        {"ERROR", "ERROR"}});
}

} // namespace

LIVE_MODULE(LiveKy023Sensor, module) {
    qt::core.load();
    Button::load_gpio(module);
    bus_manager::load();
    define_types(module);

    Class<Joystick>(module, "LiveKy023Sensor", qt::Object::python_class())
        .attribute("moved", qt::signal<double, double>())
        .attribute("directionChanged", qt::signal<std::string>())
        .constructor(&Joystick::init, {"*",
                                       {"i2c_address", 0x48},
                                       {"x_channel", 0},
                                       {"y_channel", 1},
                                       {"button_pin", 17},
                                       {"deadzone", 0.05},
                                       {"vdd", 3.3},
                                       {"auto_calibrate", true},
                                       {"pull_up_down", "up"},
                                       {"gain", 1.0}})
        .method("read_raw_x_voltage", &Joystick::x_volts)
        .method("read_raw_y_voltage", &Joystick::y_volts)
        .method("is_button_pressed", &Joystick::is_button_pressed)
        .method("read_raw_values", &Joystick::raw_values)
        .method("_norm_axis", &Joystick::normalised, {"raw", "c", "lo", "hi"})
        .method("read_x_position", &Joystick::x_position)
        .method("read_y_position", &Joystick::y_position)
        .method("read_position", &Joystick::positions)
        .method("get_direction", &Joystick::get_direction, {{"threshold", 0.3}})
        .method("start_update", &Joystick::start_update, {{"interval_ms", 50}})
        .method("set_update_time", &Joystick::set_update_time, {"ms"})
        .method("stop_update", &Joystick::stop_update)
        .method("_poll", &Joystick::poll)
        .method("_quick_calibration", &Joystick::calibrate_centres)
        .method("calibrate", &Joystick::calibrate, {{"duration", 10}})
        .method("get_calibration", &Joystick::get_calibration)
        .method("load_calibration", &Joystick::load_calibration, {"data"})
        .method("set_calibration", &Joystick::load_calibration, {"data"})
        .method("remove_button_callbacks", &Joystick::remove_button_callbacks)
        .method("cleanup", &Joystick::cleanup)
        .scope("cleanup")
        .define();
}

} // namespace live::joystick
