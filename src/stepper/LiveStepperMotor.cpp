// A stepper motor behind a STEP/DIR driver board. Each move is played by a worker of its own.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "platform/gpio.h"
#include "platform/host.h"
#include "stepper/interval_list.h"
#include "stepper/profile.h"
#include "stepper/worker.h"

#include <algorithm>

namespace live::stepper {
namespace {

using gpio::Level;

// Holds for the motor's default alone. A high time given to a single move bypasses it and meets
// the worker's lower floor of 5.
constexpr int shortest_default_high_time_us = 30;

// The cap at `speed` keeps a move from starting faster than it cruises. A speed of 800 starts at
// 60 by default; a speed of 5 would start at 10, and is capped to 5.
double start_frequency(double speed, std::optional<double> wanted) {
    return std::min(wanted ? raised_to(lowest_frequency, *wanted) : default_start_frequency(speed),
                    speed);
}

// `rotate` calls this through its bound name, `_build_trapezoid`. Negative counts and ramp times
// are taken as 0, and a count of 0 gives an empty list.
List build_trapezoid(const Value& /*motor*/, const Integer& pulses, double start, double cruise,
                     const Integer& accel_ms, const Integer& decel_ms) {
    const auto count = pulses.at_least(0).to<std::int64_t>();
    const double up_ms = to_float(accel_ms.at_least(0));
    const double down_ms = to_float(decel_ms.at_least(0));
    return trapezoid_intervals(count, start, cruise, up_ms, down_ms);
}

class Motor : public qt::Object {
public:
    using Object::Object;

    void init(const Integer& dir, const Integer& step, const std::optional<Integer>& enable,
              const Value& high_us) {
        construct();
        dir_pin = dir;
        step_pin = step;
        enable_pin = enable;
        default_pulse_high_us = Integer(high_us).at_least(shortest_default_high_time_us);
        worker = std::nullopt;

        // The numbering mode is settled before any pin is set up, since it decides which pins the
        // numbers mean.
        gpio::select_bcm_unless_set();
        gpio::set_up_output(dir);
        gpio::set_up_output(step);
        gpio::output(dir, Level::low);
        gpio::output(step, Level::low);
        if (enable) {
            gpio::set_up_output(*enable);
            gpio::output(*enable, Level::low); // a driver's ENABLE is active low
        }
        // Lets `start_rotate_continuous` work before any settings were given: clockwise at 800
        // pulses per second, with ramps of 500 ms.
        store_settings(true, default_speed, Integer(default_ramp_ms), Integer(default_ramp_ms));
    }

    // The move is ended first, as its worker could otherwise raise STEP again. The pin is driven
    // low even if ending the move raises.
    void cleanup() const {
        try_finally([&] { end_running_move(); }, [&] { gpio::output(step_pin, Level::low); });
    }

    // Computes the whole move on the caller's thread, then hands the list to a worker. With no
    // pulses or no speed it emits `finished` before it returns, and leaves a move that is already
    // running alone.
    void rotate(bool clockwise, const Integer& pulses, double speed, const Integer& accel_ms,
                const Integer& decel_ms, std::optional<double> wanted_start,
                const std::optional<Integer>& wanted_high_us) {
        if (pulses.object() <= 0 || speed <= 0) {
            finished.emit();
            return;
        }
        const Value high_us = high_time(wanted_high_us);
        // The intervals are ready before `play` ends the previous move, so an error raised here
        // leaves that move running.
        const Value intervals = dispatch<"_build_trapezoid">(
            named<"pulses">(pulses), named<"f_start">(start_frequency(speed, wanted_start)),
            named<"f_cruise">(speed), named<"t_accel_ms">(accel_ms.at_least(0)),
            named<"t_decel_ms">(decel_ms.at_least(0)));
        // The keys are the parameter names of the worker's constructor. `play` adds the two pins.
        play(Dict::of({{"intervals_us", intervals},
                       {"continuous", false},
                       {"clockwise", clockwise},
                       {"pulse_high_us", high_us}}));
    }

    // Passes on frequencies instead of a list, as the run has no set length: the worker works out
    // each interval while it plays. The shortest interval limits the speed. At the default of 200
    // µs that is 5000 pulses per second, and at the floor of 50 µs it is 20000.
    void rotate_continuous(bool clockwise, double speed, const Integer& accel_ms,
                           const Integer& decel_ms, std::optional<double> wanted_start,
                           const std::optional<Integer>& wanted_high_us,
                           const Integer& min_interval_us) {
        if (speed <= 0) {
            finished.emit();
            return;
        }
        play(Dict::of({{"intervals_us", none},
                       {"continuous", true},
                       {"clockwise", clockwise},
                       {"f_start", start_frequency(speed, wanted_start)},
                       {"f_cruise", speed},
                       {"t_accel_ms", accel_ms.at_least(0)},
                       {"t_decel_ms", decel_ms.at_least(0)},
                       {"min_interval_us", min_interval_us.at_least(shortest_min_interval_us)},
                       {"pulse_high_us", high_time(wanted_high_us)}}));
    }

    // Returns without waiting. The worker still plays its pulse in progress, or its ramp down in a
    // continuous run, and then reports through `aborted`.
    void stop_rotation() const {
        if (std::optional<Worker> running = running_worker()) {
            running->stop();
        }
    }

    // Takes effect at the next `start_rotate_continuous`; a running move keeps the settings it
    // began with. Raising the speed to at least 1 means that a stored start never falls into the
    // branch of `rotate_continuous` that finishes at once.
    void store_settings(bool clockwise, double speed, const Integer& accel_ms,
                        const Integer& decel_ms) {
        stored_clockwise = clockwise;
        stored_speed = raised_to(lowest_frequency, speed);
        stored_accel_ms = accel_ms.at_least(0);
        stored_decel_ms = decel_ms.at_least(0);
    }

    // The start frequency, high time and shortest interval are not stored, so they take the
    // defaults bound for `rotate_continuous`.
    void start_with_stored_settings() const {
        dispatch<"rotate_continuous">(
            named<"clockwise">(stored_clockwise), named<"speed_pps">(stored_speed),
            named<"accel_ms">(stored_accel_ms), named<"decel_ms">(stored_decel_ms));
    }

    // The getters report the stored settings, which `rotate` and direct calls of
    // `rotate_continuous` do not change.
    Value get_speed() const { return stored_speed; }
    Integer get_accel() const { return stored_accel_ms; }
    Integer get_decel() const { return stored_decel_ms; }
    Value get_direction() const { return stored_clockwise; }

private:
    Value high_time(const std::optional<Integer>& wanted_us) const {
        return wanted_us ? wanted_us->object() : default_pulse_high_us.get();
    }

    // The member keeps a worker after its move has ended, so its presence alone does not mean that
    // the motor turns.
    std::optional<Worker> running_worker() const {
        const std::optional<Worker> latest = worker.get();
        return latest && latest->is_running() ? latest : std::nullopt;
    }

    /// Whatever ends the wait early ends the move with it: Ctrl-C, or an error that a signal
    /// handler raises. The move then stops without its ramp down, and with the pulse in progress
    /// cut short, so that no call returns while the motor still steps.
    void end_running_move() const {
        if (std::optional<Worker> running = running_worker()) {
            // The stop must come before the wait, because a continuous run has no end of its own.
            // The wait then lasts through the ramp down.
            running->stop();
            try {
                running->wait_unless_interrupted();
            } catch (const Raised&) {
                // Sets the flag that `ramp_down` checks before each pulse and that long waits look
                // at, on top of the stop already asked for.
                running->halt();
                running->wait(); // soon over: a halted move cuts its waits short
                throw;
            }
        }
    }

    // Blocks until the previous move is over, so that two workers never drive the same STEP pin.
    // It also writes the pins into the caller's dictionary.
    void play(const Dict& settings) {
        end_running_move();
        settings.set("step_pin", step_pin);
        settings.set("dir_pin", dir_pin);
        const Worker next = Worker::create(settings);
        // Replaces the earlier worker only once that one has ended. If ending it raises, the new
        // move is never created.
        worker = next;
        // Connected before the start, since a very short move could otherwise report its end
        // before anyone listens.
        next.finished.connect(finished);
        next.aborted.connect(aborted);
        next.start();
    }

    Member<Value, "dir_pin"> dir_pin{self};
    Member<Value, "step_pin"> step_pin{self};
    Member<Value, "enable_pin"> enable_pin{self};
    Member<Value, "default_pulse_high_us"> default_pulse_high_us{self};
    Member<std::optional<Worker>, "_worker"> worker{self}; // of the latest move, even if it ended
    Member<Value, "_continuous_clockwise"> stored_clockwise{self};
    Member<Value, "_continuous_speed_pps"> stored_speed{self};
    Member<Integer, "_continuous_accel_ms"> stored_accel_ms{self};
    Member<Integer, "_continuous_decel_ms"> stored_decel_ms{self};
    // Passed on from the worker, except for a move with nothing to play, where the motor emits
    // `finished` itself.
    qt::Signal<"finished"> finished{self};
    qt::Signal<"aborted", std::string> aborted{self};
};

} // namespace

LIVE_MODULE(LiveStepperMotor, module) {
    host::load_utilities(module);
    // Both classes declared below have a Qt class as their base, so Qt is loaded ahead of them.
    qt::core.load();
    gpio::load(module);
    Worker::declare(module);

    // Parameter names matter inside this class too: `rotate` and `start_with_stored_settings` pass
    // arguments by name, so a renamed parameter has to change there as well. `rotate` has no ramps
    // by default, so at 800 pulses per second each pulse takes 1250 µs from the first on.
    Class<Motor>(module, "LiveStepperMotor", qt::Object::python_class())
        .attribute("finished", qt::signal<>())
        .attribute("aborted", qt::signal<std::string>())
        .constructor(&Motor::init, {"dir_pin",
                                    "step_pin",
                                    {"enable_pin", none},
                                    {"default_pulse_high_us", default_high_time_us}})
        .method("cleanup", &Motor::cleanup)
        .method("rotate", &Motor::rotate,
                {"clockwise",
                 "pulses",
                 "speed_pps",
                 {"accel_ms", 0},
                 {"decel_ms", 0},
                 {"start_freq_pps", none},
                 {"pulse_high_us", none}})
        .method("rotate_continuous", &Motor::rotate_continuous,
                {"clockwise",
                 "speed_pps",
                 {"accel_ms", default_ramp_ms},
                 {"decel_ms", default_ramp_ms},
                 {"start_freq_pps", none},
                 {"pulse_high_us", none},
                 {"min_interval_us", default_min_interval_us}})
        .method("stop_rotation", &Motor::stop_rotation)
        .method("_build_trapezoid", build_trapezoid,
                {"pulses", "f_start", "f_cruise", "t_accel_ms", "t_decel_ms"})
        .method("set_rotate_continuous_params", &Motor::store_settings,
                {"clockwise", "speed_pps", "accel_ms", "decel_ms"})
        .method("start_rotate_continuous", &Motor::start_with_stored_settings)
        .method("get_speed", &Motor::get_speed)
        .method("get_accel", &Motor::get_accel)
        .method("get_decel", &Motor::get_decel)
        .method("get_direction", &Motor::get_direction)
        .define();
}

} // namespace live::stepper
