// A three-colour LED on three pins, with a brightness and timed fades.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "events/named_events.h"
#include "lights/rgb_output.h"
#include "platform/gpio.h"
#include "platform/qt/timer.h"

namespace live {
namespace {

using rgb::Colour;

// init offers these two names to handlers, and the emits below must use the same ones.
constexpr const char* colour_changed = "ON_COLOR_CHANGE";
constexpr const char* fade_completed = "ON_FADE_COMPLETE";

// A missing number counts as 0, and one out of range moves to the nearer end, so -5 gives 0. The
// clamp comes before the cast, so a huge Python integer cannot overflow the int.
int level_of(const std::optional<Integer>& number) {
    return number ? static_cast<int>(number->clamped(0, rgb::full_level)) : 0;
}

// set_color and fade_to both pass through here, which keeps the stored colour and the fade's
// target in range.
Tuple colour_of(const Integer& red, const Integer& green, const Integer& blue) {
    return Tuple::of({level_of(red), level_of(green), level_of(blue)});
}

Colour levels_of(const Tuple& colour) {
    return {colour[0].as<int>(), colour[1].as<int>(), colour[2].as<int>()};
}

/// The members that tell where a fade starts, where it ends and how far it has come.
class Fade : public View {
public:
    using View::View;

    // With zero steps done of zero, is_complete holds while no fade has been planned.
    void rest() {
        const Tuple black = Tuple::of({0, 0, 0});
        steps_done = 0;
        steps = Integer(0);
        start = black;
        target = black;
        red_step = 0.0;
        green_step = 0.0;
        blue_step = 0.0;
    }

    // The step count must not be zero; fade_to sees to that. Going from 0 to 240 in 60 steps gives
    // a step of 4.0, and the way back gives -4.0. The steps stay fractional, because a short
    // distance over many steps would otherwise round to no movement at all.
    void plan(const Tuple& from, const Tuple& to, const Integer& step_count) {
        const auto step_of = [&](int index) {
            return ((to[index] - from[index]) / step_count).as<double>();
        };
        start = from;
        target = to;
        red_step = step_of(0);
        green_step = step_of(1);
        blue_step = step_of(2);
        steps_done = 0;
        steps = step_count;
    }

    /// Takes one step, and gives the colour that it reaches.
    Tuple advance() {
        // Counted before use, so the first tick already moves the colour. The last one returns the
        // target itself, which no rounding can miss.
        steps_done = steps_done.object() + 1;
        if (is_complete()) {
            return target;
        }
        const auto reached = [&](int index, double step) {
            // Computed from the start and not from the previous colour, so that rounding errors do
            // not add up. From 0 with a step of 4.25, step 1 gives 4 and step 3 gives 13, from
            // 12.75.
            return rounded(start.get()[index] + steps_done.object() * step);
        };
        return Tuple::of({reached(0, red_step), reached(1, green_step), reached(2, blue_step)});
    }

    // A count past the end is complete too, so a late tick gives the target again.
    bool is_complete() const { return steps_done.object() >= steps; }

private:
    Member<Value, "_fade_current_step"> steps_done{self};
    Member<Integer, "_fade_total_steps"> steps{self};
    Member<Tuple, "_fade_start_color"> start{self};
    Member<Tuple, "_fade_target_color"> target{self};
    Member<double, "_fade_step_r"> red_step{self};
    Member<double, "_fade_step_g"> green_step{self};
    Member<double, "_fade_step_b"> blue_step{self};
};

class RgbLed : public qt::Object {
public:
    using Object::Object;

    void init(const Integer& red_pin, const Integer& green_pin, const Integer& blue_pin,
              bool common_anode, const Integer& frequency_hz, const Tuple& first_colour,
              double brightness) {
        construct();
        // The module sets GPIO to None before it tries to load the layer, so None here means that
        // loading failed.
        if (this_module().get<"GPIO">().is_none()) {
            throw Error(RuntimeError,
                        "RPi.GPIO is required. Run on a Raspberry Pi with RPi.GPIO installed.");
        }
        output.configure(common_anode, frequency_hz, brightness);
        fading = false;
        lit = false;
        // The timer has no Qt parent, so the fade_timer member is what keeps it. Its timeouts lead
        // to on_fade_tick.
        fade_timer = qt::Timer::create(none, bound<"_fade_step">());
        fade.rest();
        events.offer({colour_changed, fade_completed});
        output.open({red_pin, green_pin, blue_pin});
        // Looked up by its Python name, so a subclass may replace the conversion. The colour is
        // stored but not shown: the LED starts off, and turn_on or a fade brings it out.
        const auto level = [&](int index) { return dispatch<"_as_8bit">(first_colour[index]); };
        colour = Tuple::of({level(0), level(1), level(2)});
    }

    void set_color(const Integer& red, const Integer& green, const Integer& blue) {
        // A fade left running would overwrite the new colour at its next tick.
        cancel_fade();
        change_to(colour_of(red, green, blue));
    }

    // Sets the colour to black and leaves the on state alone, so a later turn_on shows black.
    // turn_off, in contrast, keeps the colour for the next turn_on.
    void off() const { dispatch<"set_color">(0, 0, 0); }

    void turn_on() {
        lit = true;
        apply_colour();
        events.emit(colour_changed);
    }

    void turn_off() {
        // Otherwise the ticks would go on moving the colour that is kept for the next turn_on.
        // After a cancelled fade, that is the colour the fade had reached.
        cancel_fade();
        lit = false;
        output.darken();
        events.emit(colour_changed);
    }

    void set_brightness(double brightness) {
        // Stored even while the LED is off, where it takes effect at the next turn_on. The colour
        // itself is never scaled, so dimming and brightening again loses nothing.
        output.set_brightness(brightness);
        if (lit) {
            apply_colour();
        }
    }

    void fade_to(const Integer& red, const Integer& green, const Integer& blue, double duration_ms,
                 const Integer& steps_asked) {
        // First, so that a duration which the timer cannot take changes nothing.
        const Integer steps = steps_asked.at_least(1);
        // The timer takes whole milliseconds, so the real length can differ from the one asked
        // for. 1000 ms in 60 steps gives 16 ms a step, 960 ms in all; 10 ms in 60 steps is raised
        // to 1 ms a step and lasts 60 ms.
        const int interval_ms = Integer(Value(duration_ms) / steps).at_least(1).to<int>();

        cancel_fade();
        // A fade turns the LED on. It starts from the stored colour, even if the LED was dark, and
        // the pins first change at the first tick.
        lit = true;
        fade.plan(colour, colour_of(red, green, blue), steps);
        fading = true;
        fade_timer->start(interval_ms);
    }

    void on_fade_tick() {
        // A step that fails ends the fade, or the timer would repeat the failure at each interval.
        // Stopping may fail as well, and that error is dropped.
        if (!shielded([&] { take_fade_step(); })) {
            ignoring_errors([&] { end_fade(); });
        }
    }

    // The level before brightness is applied; during a fade, the one that the last tick reached.
    template <int index> Value get_level() const { return colour.get()[index]; }
    double get_brightness() const { return output.get_brightness(); }
    Value is_fading() const { return fading; }
    Value is_on() const { return lit; }

    double duty_for(const Integer& level) const { return output.duty_for(to_float(level)); }
    void apply_colour() const { output.show(levels_of(colour)); }

    void close() const {
        // Qt may have deleted the timer by the time the process ends. The pins still go dark.
        try_finally(
            [&] {
                if (fade_timer.exists()) {
                    fade_timer->stop();
                }
            },
            [&] { output.release(); });
    }

    // Goes through the Python name, so that a subclass's own close runs as well.
    void destroy() const { dispatch<"close">(); }

private:
    void change_to(const Tuple& next) {
        // The colour is kept even while the LED is off, but then neither the pins nor the handlers
        // hear of it.
        colour = next;
        if (lit) {
            apply_colour();
            events.emit(colour_changed);
        }
    }

    void take_fade_step() {
        const Tuple reached = fade.advance();
        const bool is_last = fade.is_complete(); // a handler may plan another fade
        change_to(reached);
        if (is_last) {
            // The fade ends before its handlers run, so that one which starts the next fade does
            // not see it stopped here.
            end_fade();
            events.emit(fade_completed);
        }
    }

    // Leaves the colour where the fade had brought it and emits no completion event.
    void cancel_fade() {
        if (fading) {
            end_fade();
        }
    }

    void end_fade() {
        fade_timer->stop();
        fading = false;
    }

    // These three work on the LED's own Python object, so the fade's members are attributes of the
    // LED.
    rgb::Output output{self};
    Fade fade{self};
    NamedEvents events{self};
    Member<Tuple, "_color"> colour{self}; // kept while the LED is off
    Member<bool, "_is_on"> lit{self};
    Member<bool, "_is_fading"> fading{self};
    Member<qt::Timer, "_fade_timer"> fade_timer{self};
};

} // namespace

LIVE_MODULE(LiveRgbLed, module) {
    require({{"PyQt5.QtCore", {"QTimer", "QObject"}}, "gc"});
    // Without the GPIO layer the module still loads, and only the constructor complains.
    module.add("GPIO", none);
    ignoring_errors([&] { gpio::load(module); });

    rgb::define_channel(module);
    // C++ looks up _fade_step, _as_8bit, set_color and close by these names. Renaming one here
    // means changing its bound or dispatch call too.
    Class<RgbLed>(module, "LiveRgbLed", qt::Object::python_class())
        .constructor(&RgbLed::init, {"red_pin",
                                     "green_pin",
                                     "blue_pin",
                                     "*",
                                     {"common_anode", false},
                                     {"frequency", 1000},
                                     {"initial_color", Tuple::of({0, 0, 0})},
                                     {"global_brightness", 1.0}})
        .method("set_color", &RgbLed::set_color, {"r", "g", "b"})
        .method("turn_on", &RgbLed::turn_on)
        .method("turn_off", &RgbLed::turn_off)
        .method("fade_to", &RgbLed::fade_to,
                {"r", "g", "b", "*", {"duration", 1000.0}, {"steps", 60}})
        .method("_fade_step", &RgbLed::on_fade_tick)
        .method("set_brightness", &RgbLed::set_brightness, {"global_brightness"})
        .method("get_red_value", &RgbLed::get_level<0>)
        .method("get_green_value", &RgbLed::get_level<1>)
        .method("get_blue_value", &RgbLed::get_level<2>)
        .method("is_fading", &RgbLed::is_fading)
        .method("get_brightness", &RgbLed::get_brightness)
        .method("is_on", &RgbLed::is_on)
        .with(NamedEvents::declare<RgbLed>)
        .static_method("_as_8bit", &level_of, {"x"})
        .static_method("_clamp01", &rgb::limited_brightness, {"x"})
        .method("_scale", &RgbLed::duty_for, {"v8"})
        .method("_apply_color", &RgbLed::apply_colour)
        .method("off", &RgbLed::off)
        .method("close", &RgbLed::close)
        .scope("close", {"exc_type", "exc", "tb"})
        .destructor(&RgbLed::destroy)
        .define();
}

} // namespace live
