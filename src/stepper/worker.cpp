#include "stepper/worker.h"

#include "platform/gpio.h"
#include "stepper/interval_list.h"
#include "stepper/microsecond_wait.h"
#include "stepper/profile.h"

#include <algorithm>
#include <limits>

namespace live::stepper {

namespace {

using gpio::Level;

constexpr const char* stopped_by_user = "Stopped by user.";
constexpr const char* stopped_during_acceleration = "Stopped during acceleration.";

/// A whole number among the worker's settings. A value below the floor is raised to it.
struct Timing {
    const char* name;
    std::int64_t by_default;
    std::int64_t floor;
};

constexpr Timing timings[] = {
    {"t_accel_ms", default_ramp_ms, 0},
    {"t_decel_ms", default_ramp_ms, 0},
    {"min_interval_us", default_min_interval_us, shortest_min_interval_us},
    {"pulse_high_us", default_high_time_us, 5},
    {"dir_settle_us", 5, 5},
};

Parameters constructor_parameters() {
    Parameters parameters{"step_pin",
                          "dir_pin",
                          "*",
                          {"intervals_us", none},
                          {"continuous", false},
                          {"clockwise", true},
                          {"f_start", 40.0},
                          {"f_cruise", default_speed}};
    for (const Timing& timing : timings) {
        parameters.emplace_back(timing.name, timing.by_default);
    }
    return parameters;
}

std::int64_t to_duration_us(const Integer& duration) {
    return duration.clamped(0, std::numeric_limits<std::int64_t>::max());
}

void usleep_busy(const Integer& duration_us) {
    wait_precisely(std::chrono::microseconds(to_duration_us(duration_us)), [] { return false; });
}

} // namespace

void Worker::declare(const Module& module) {
    module.function("_usleep_busy", usleep_busy, {"us"});

    Class<Worker>(module, "_StepperWorker", python_class())
        .attribute("finished", qt::signal<>()) // hides QThread's, which follows every run
        .attribute("aborted", qt::signal<std::string>())
        .constructor(&Worker::init, constructor_parameters())
        .method("stop", &Worker::stop)
        .method("_interval_from_freq", &Worker::interval_from_frequency, {"f"})
        .method("_build_linear_profile", &Worker::linear_profile, {"f0", "f1", "t_ms"},
                "Linear frequency ramp f0->f1 over t_ms, returned as list of intervals (µs).")
        .method("_do_step_once", &Worker::step_once, {"interval_us"})
        .method("run", &Worker::run)
        .with(declare_lifetime<Worker>)
        .define();
}

Worker Worker::create(const Dict& settings) {
    return Worker(this_module().get<"_StepperWorker">().apply(List(), settings));
}

void Worker::init(const Arguments& given) {
    construct();
    keep(given, {"step_pin", "dir_pin"});
    intervals_us = given["intervals_us"].truth() ? given["intervals_us"] : Value(List());
    keep(given, {"continuous", "clockwise"});
    start_frequency = raised_to(lowest_frequency, to_float(given["f_start"]));
    cruise_frequency = raised_to(start_frequency, to_float(given["f_cruise"]));
    for (const Timing& timing : timings) {
        keep({{timing.name, Integer(given[timing.name]).at_least(timing.floor)}});
    }
    stop_requested = false;
    last_interval_us = interval_for(start_frequency, 0);
    halted = false;
}

void Worker::stop() {
    stop_requested = true;
}

void Worker::halt() {
    halted = true;
    stop();
}

std::int64_t Worker::interval_from_frequency(double frequency) const {
    return interval_for(frequency, min_interval_us);
}

List Worker::linear_profile(double from, double to, double duration_ms) const {
    return ramp_intervals(duration_ms, from, to, min_interval_us);
}

void Worker::run() {
    minimise_timer_slack();
    shielded([&] {
        if (const Outcome reason = play_move()) {
            aborted.emit(*reason);
        } else {
            finished.emit();
        }
    });
}

Worker::Outcome Worker::play_move() {
    try {
        gpio::output(dir_pin, gpio::level_for(clockwise));
        pause(dir_settle_us);
        return continuous ? play_continuous_run() : play_finite_move();
    } catch (const Raised& failure) {
        return abandon(failure);
    }
}

Worker::Outcome Worker::play_finite_move() {
    play_until_stopped(intervals_us);
    gpio::output(step_pin, Level::low);
    return stop_requested ? Outcome(stopped_by_user) : std::nullopt;
}

Worker::Outcome Worker::play_continuous_run() {
    const bool cruising = play_until_stopped(
        counted_ramp(accel_ms, start_frequency, cruise_frequency, min_interval_us));
    const Value cruise_interval = interval_from_frequency(cruise_frequency);
    while (cruising && !stop_requested) {
        step_once(cruise_interval);
    }
    ramp_down();
    gpio::output(step_pin, Level::low);
    return cruising ? stopped_by_user : stopped_during_acceleration;
}

/// The failure may have come in mid-pulse. Whatever else fails now, it is the one to report.
Worker::Outcome Worker::abandon(const Raised& failure) const {
    try {
        gpio::output(step_pin, Level::low);
    } catch (const Raised&) {
    }
    std::string reason = "Runtime error: ";
    ignoring_errors([&] { reason += failure.text(); });
    return reason;
}

/// Tells whether every pulse was played.
bool Worker::play_until_stopped(const Value& profile) {
    for (const Value& interval : profile) {
        if (stop_requested) {
            return false;
        }
        step_once(interval);
    }
    return true;
}

// A ramp is played pulse by pulse, never made into a list: a long one would take more memory
// than a Pi has, and hold the GIL while it was made.
bool Worker::play_until_stopped(const Ramp& ramp) {
    for (std::int64_t pulse = 0; pulse < ramp.pulses; ++pulse) {
        if (stop_requested) {
            return false;
        }
        step_once(ramp.interval(pulse));
    }
    return true;
}

void Worker::ramp_down() {
    const auto last_interval =
        std::max(min_interval_us.get(), last_interval_us->as<std::int64_t>());
    const double frequency = microseconds_per_second / static_cast<double>(last_interval);
    const Ramp ramp = counted_ramp(decel_ms, frequency, start_frequency, min_interval_us);
    for (std::int64_t pulse = 0; pulse < ramp.pulses && !halted; ++pulse) {
        step_once(ramp.interval(pulse));
    }
}

// Each wait counts from its own start. Making up for lost time would jerk the motor.
//
// Beside a thread that computes in Python, each taking of the GIL back can last that thread's
// switch interval, 5 ms by default. So pulses keep the GIL through the waits that can be spun, and
// give it up in the low time that would take them beyond its budget. Another thread then waits for
// at most the budget and a high time. A pulse with no low time gives it up as it waits, as does
// every wait too long to spin.
void Worker::step_once(const Value& interval_us) {
    const std::int64_t high_us = std::max<std::int64_t>(pulse_high_us, 0);
    const bool keeps_gil = is_spun_whole(std::chrono::microseconds(high_us)) &&
                           interval_us.is_int() && interval_us > high_us;
    gpio::output(step_pin, Level::high);
    if (keeps_gil) {
        spin_holding_gil(std::chrono::microseconds(high_us));
    } else {
        pause(high_us);
    }
    gpio::output(step_pin, Level::low);
    const std::chrono::microseconds low(to_duration_us(Integer(interval_us)) - high_us);
    if (keeps_gil && is_spun_whole(low) && is_within_gil_budget(low)) {
        spin_holding_gil(low);
    } else {
        pause(low.count());
    }
    last_interval_us = interval_us;
}

void Worker::pause(std::int64_t duration_us) const {
    wait_precisely(std::chrono::microseconds(duration_us), [this] { return halted.get(); });
}

} // namespace live::stepper
