// From the voltages of a stick's potentiometers to positions and directions.
#pragma once

#include <span>
#include <string>

namespace live::joystick {

/// The voltages of one axis at rest and at its two stops.
struct AxisRange {
    double lowest;
    double centre;
    double highest;
};

/// From -1 to 1, each half of the range on its own scale. Within `dead_zone` volts of the centre
/// it is 0.
double position(double volts, const AxisRange& range, double dead_zone);

/// "CENTER", "UP", "DOWN-LEFT" and so on.
std::string direction(double x, double y, double threshold);

double mean(std::span<const double> samples);

/// From a run in which the stick was moved to its stops and then let go. There must be a sample.
AxisRange measured_range(std::span<const double> samples);

} // namespace live::joystick
