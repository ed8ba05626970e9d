// Finds heartbeats in a stream of samples, with a threshold that follows the signal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace live {

/// A level as the host reads it: a whole count, or a real number once a pulse's end has halved it.
struct Level {
    double value;
    bool is_real = false;
};

/// Levels are converter counts. Times are milliseconds since the detector began.
struct BeatDetector {
    static constexpr double resting_level = 512;
    static constexpr std::size_t memory = 10; // intervals

    /// Takes the sample of time `now`. Where it is a beat that follows another, gives the mean of
    /// the latest intervals.
    std::optional<double> step(double level);

    std::int64_t since_last_beat() const { return now - last_beat; }

    Level threshold{525};
    Level peak{resting_level};
    Level trough{resting_level};
    Level amplitude{100};
    std::int64_t now = 0;
    std::int64_t last_beat = 0;
    std::int64_t last_interval = 600;
    std::array<std::int64_t, memory> intervals{}; // oldest first
    bool awaits_first_beat = true;
    bool awaits_second_beat = false;
    bool in_pulse = false;

private:
    std::optional<double> begin_pulse();
    void end_pulse();
    void start_over();
};

} // namespace live
