#include "joystick/axis.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace live::joystick {

namespace {

constexpr double narrowest_half_range = 1e-6; // volts
constexpr std::size_t fewest_resting_samples = 5;

std::string word_for(double position, double threshold, const char* positive,
                     const char* negative) {
    if (position > threshold) {
        return positive;
    }
    return position < -threshold ? negative : "";
}

} // namespace

double position(double volts, const AxisRange& range, double dead_zone) {
    const double offset = volts - range.centre;
    if (std::abs(offset) < dead_zone) {
        return 0;
    }
    const double half_range =
        volts >= range.centre ? range.highest - range.centre : range.centre - range.lowest;
    return std::clamp(offset / std::max(half_range, narrowest_half_range), -1.0, 1.0);
}

std::string direction(double x, double y, double threshold) {
    const std::string vertical = word_for(y, threshold, "UP", "DOWN");
    const std::string horizontal = word_for(x, threshold, "RIGHT", "LEFT");
    if (vertical.empty() && horizontal.empty()) {
        return "CENTER";
    }
    return vertical + (vertical.empty() || horizontal.empty() ? "" : "-") + horizontal;
}

double mean(std::span<const double> samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) /
           static_cast<double>(samples.size());
}

AxisRange measured_range(std::span<const double> samples) {
    const std::size_t last_quarter = std::max(fewest_resting_samples, samples.size() / 4);
    return {.lowest = *std::min_element(samples.begin(), samples.end()),
            .centre = mean(samples.last(std::min(last_quarter, samples.size()))),
            .highest = *std::max_element(samples.begin(), samples.end())};
}

} // namespace live::joystick
