// Speed profiles: how long each STEP pulse of a move lasts.
//
// Frequencies are in pulses per second. An interval is a pulse's whole period in microseconds,
// its high time included. The arithmetic is written in the order that gives the exact results.
#pragma once

#include <cstdint>

namespace live::stepper {

inline constexpr double microseconds_per_second = 1'000'000.0;
inline constexpr double lowest_frequency = 1.0;
/// The shortest interval of a finite move, and by default of a continuous run.
inline constexpr std::int64_t default_min_interval_us = 200;
/// The shortest interval that a continuous run may be given.
inline constexpr std::int64_t shortest_min_interval_us = 50;

/// Thrown for a ramp whose number of pulses comes out as NaN or as infinite.
struct UncountableRamp {
    bool is_nan;
};

/// `frequency`, or `floor` where that is higher or the frequency is NaN.
constexpr double raised_to(double floor, double frequency) {
    return frequency > floor ? frequency : floor;
}

std::int64_t interval_for(double frequency, std::int64_t min_interval_us);

/// Where a move's ramps begin and end if the host does not say.
double default_start_frequency(double speed);

/// A linear change of frequency. It begins one step past `from`, and its last pulse is at `to`.
struct Ramp {
    /// As many pulses as take about `duration_ms`; none if there is no time or nothing to change.
    static Ramp lasting(double duration_ms, double from, double to, std::int64_t min_interval_us);

    std::int64_t interval(std::int64_t index) const;

    double from = lowest_frequency;
    double to = lowest_frequency;
    std::int64_t pulses = 0;
    std::int64_t min_interval_us = default_min_interval_us;
};

/// A finite move: a ramp up, a cruise and a ramp down.
class Trapezoid {
public:
    /// Ramps that need more than `pulses` together are shortened in proportion.
    Trapezoid(std::int64_t pulses, double start, double cruise, double accel_ms, double decel_ms);

    std::int64_t pulses() const { return pulses_; }
    std::int64_t interval(std::int64_t index) const;

private:
    std::int64_t pulses_;
    std::int64_t cruise_interval_;
    Ramp acceleration_;
    Ramp deceleration_;
};

} // namespace live::stepper
