/*
 * Works out how many pulses a ramp takes and how long each one lasts. Counts stay doubles until
 * `to_count` caps them, so a huge ramp cannot overflow an integer. Intervals are computed from
 * their index on request, and nothing is stored per pulse. A trapezoid fits its two ramps into the
 * move first and cruises through what is left.
 */
#include "stepper/profile.h"

#include <algorithm>
#include <cmath>

namespace live::stepper {

namespace {

/// Counts are held to this, up to which a double is exact. No memory holds so long a profile.
constexpr std::int64_t most_pulses = std::int64_t{1} << 53;

/// A whole number that may be too large for any integer type. Halves go to the even side.
double pulses_in_ramp(double from, double to, double duration_ms) {
    // Mean frequency times seconds: from 60 to 800 over 500 ms is 430 × 0.5, or 215 pulses.
    const double pulses = (from + to) * 0.5 * (duration_ms / 1000.0);
    if (!std::isfinite(pulses)) {
        throw UncountableRamp{std::isnan(pulses)};
    }
    return std::max(std::rint(pulses), 0.0);
}

std::int64_t to_count(double pulses) {
    return static_cast<std::int64_t>(std::min(pulses, static_cast<double>(most_pulses)));
}

} // namespace

std::int64_t interval_for(double frequency, std::int64_t min_interval_us) {
    // 800 pulses per second give 1250 µs. 10000 would give 100 µs, which a minimum of 200 raises
    // to 200.
    const double period = microseconds_per_second / raised_to(lowest_frequency, frequency);
    return std::max(static_cast<std::int64_t>(std::rint(period)), min_interval_us);
}

double default_start_frequency(double speed) {
    return std::clamp(0.1 * speed, 10.0, 60.0);
}

Ramp Ramp::lasting(double duration_ms, double from, double to, std::int64_t min_interval_us) {
    if (duration_ms <= 0 || from == to) {
        return {};
    }
    // However short the ramp, one pulse remains, and it is played at `to`.
    const double pulses = std::max(pulses_in_ramp(from, to, duration_ms), 1.0);
    return {from, to, to_count(pulses), min_interval_us};
}

std::int64_t Ramp::interval(std::int64_t index) const {
    // Four pulses from 100 to 200 run at 125, 150, 175 and 200.
    const double progress = static_cast<double>(index + 1) / static_cast<double>(pulses);
    return interval_for(from + (to - from) * progress, min_interval_us);
}

Trapezoid::Trapezoid(std::int64_t pulses, double start, double cruise, double accel_ms,
                     double decel_ms)
    : pulses_(std::clamp<std::int64_t>(pulses, 0, most_pulses)),
      cruise_interval_(interval_for(cruise, default_min_interval_us)), acceleration_{start, cruise},
      deceleration_{cruise, start} {
    const double up = accel_ms > 0 ? pulses_in_ramp(start, cruise, accel_ms) : 0.0;
    const double down = decel_ms > 0 ? pulses_in_ramp(start, cruise, decel_ms) : 0.0;
    const auto room = static_cast<double>(pulses_);
    // Two ramps of 200 pulses in a move of 100 are scaled by 0.25 to 50 each, which leaves no
    // cruise.
    const double scale = up + down > room ? room / (up + down) : 1.0;
    acceleration_.pulses = to_count(up * scale);
    deceleration_.pulses = to_count(down * scale);
    // `interval` relies on the ramps not overlapping. On a tie the acceleration gives up the
    // pulse.
    while (acceleration_.pulses + deceleration_.pulses > pulses_) {
        Ramp& longer = acceleration_.pulses >= deceleration_.pulses ? acceleration_ : deceleration_;
        --longer.pulses;
    }
}

std::int64_t Trapezoid::interval(std::int64_t index) const {
    if (index < acceleration_.pulses) {
        return acceleration_.interval(index);
    }
    const std::int64_t cruise_end = pulses_ - deceleration_.pulses;
    return index < cruise_end ? cruise_interval_ : deceleration_.interval(index - cruise_end);
}

} // namespace live::stepper
