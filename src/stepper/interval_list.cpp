/*
 * Fills Python lists from the speed profiles and translates their one exception, so that the
 * profile code itself needs no Python. A count that came out as NaN becomes a ValueError and an
 * infinite one an OverflowError. Lists of a single ramp get this translation by way of
 * `counted_ramp`, which also serves callers that want the ramp without a list.
 */
#include "stepper/interval_list.h"

#include "binding/error.h"

namespace live::stepper {

namespace {

Error as_python_error(const UncountableRamp& ramp) {
    return ramp.is_nan ? Error(ValueError, "cannot convert float NaN to integer")
                       : Error(OverflowError, "cannot convert float infinity to integer");
}

} // namespace

List trapezoid_intervals(std::int64_t pulses, double start, double cruise, double accel_ms,
                         double decel_ms) {
    try {
        const Trapezoid move(pulses, start, cruise, accel_ms, decel_ms);
        // Each interval depends on its index alone, so no running state is carried between the
        // elements.
        return List::of_numbers(move.pulses(), [&](std::int64_t i) { return move.interval(i); });
    } catch (const UncountableRamp& uncountable) {
        throw as_python_error(uncountable);
    }
}

List ramp_intervals(double duration_ms, double from, double to, std::int64_t min_interval_us) {
    const Ramp ramp = counted_ramp(duration_ms, from, to, min_interval_us);
    return List::of_numbers(ramp.pulses, [&](std::int64_t i) { return ramp.interval(i); });
}

Ramp counted_ramp(double duration_ms, double from, double to, std::int64_t min_interval_us) {
    try {
        return Ramp::lasting(duration_ms, from, to, min_interval_us);
    } catch (const UncountableRamp& uncountable) {
        throw as_python_error(uncountable);
    }
}

} // namespace live::stepper
