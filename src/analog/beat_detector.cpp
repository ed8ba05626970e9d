#include "analog/beat_detector.h"

#include <algorithm>
#include <numeric>

namespace live {

namespace {
constexpr std::int64_t shortest_interval = 250; // 240 beats a minute
constexpr std::int64_t longest_silence = 2500;
} // namespace

std::optional<double> BeatDetector::step(double level) {
    const std::int64_t waited = since_last_beat();
    // Early in the interval the wave has a second, smaller crest, which is no beat.
    const bool late = static_cast<double>(waited) > static_cast<double>(last_interval) / 5.0 * 3.0;

    std::optional<double> mean_interval;
    if (level > threshold.value) {
        if (level > peak.value) {
            peak = Level{level};
        }
        if (!in_pulse && late && waited > shortest_interval) {
            mean_interval = begin_pulse();
        }
    } else if (level < threshold.value) {
        if (late && level < trough.value) {
            trough = Level{level};
        }
        if (in_pulse) {
            end_pulse();
        }
    }
    if (waited > longest_silence) {
        start_over();
    }
    return mean_interval;
}

std::optional<double> BeatDetector::begin_pulse() {
    in_pulse = true;
    last_interval = since_last_beat();
    last_beat = now;
    if (awaits_second_beat) {
        awaits_second_beat = false;
        intervals.fill(last_interval);
    }
    if (awaits_first_beat) { // no beat came before, so this interval says nothing of the heart
        awaits_first_beat = false;
        awaits_second_beat = true;
        return std::nullopt;
    }
    std::rotate(intervals.begin(), intervals.begin() + 1, intervals.end());
    intervals.back() = last_interval;
    return std::accumulate(intervals.begin(), intervals.end(), 0.0) / memory;
}

void BeatDetector::end_pulse() {
    in_pulse = false;
    amplitude = Level{peak.value - trough.value, peak.is_real || trough.is_real};
    threshold = Level{amplitude.value / 2 + trough.value, true};
    peak = trough = threshold;
}

void BeatDetector::start_over() {
    threshold = peak = trough = Level{resting_level};
    last_beat = now;
    awaits_first_beat = true;
    awaits_second_beat = false;
}

} // namespace live
