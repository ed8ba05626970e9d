// The speed profiles of profile.h as Python lists, with Python's errors.
#pragma once

#include "binding/containers.h"
#include "stepper/profile.h"

#include <cstdint>

namespace live::stepper {

List trapezoid_intervals(std::int64_t pulses, double start, double cruise, double accel_ms,
                         double decel_ms);

List ramp_intervals(double duration_ms, double from, double to, std::int64_t min_interval_us);

/// `Ramp::lasting`, with the error that Python gives for a count it cannot make.
Ramp counted_ramp(double duration_ms, double from, double to, std::int64_t min_interval_us);

} // namespace live::stepper
