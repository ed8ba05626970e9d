// The KY-039 heartbeat sensor. The host sets the pace: each read is one sample.

#include "analog/beat_detector.h"
#include "analog/own_bus_input.h"
#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/number.h"
#include "binding/wait.h"
#include "platform/host.h"

namespace live {
namespace {

constexpr double milliseconds_a_minute = 60'000;

/// A level reads as an `int` until a pulse's end has halved it, as in Python.
Level level_of(const Value& number) {
    return {number.as<double>(), !number.is_int()};
}

Value number_of(const Level& level) {
    const Value number(level.value);
    return level.is_real ? number : Value(Integer(number)); // a host may have stored any int
}

std::int64_t wall_milliseconds() {
    return Integer(wall_time() * 1000).to<std::int64_t>();
}

class HeartbeatSensor : public View {
public:
    using View::View;

    void init(const Value& channel) {
        with_error_line("Error while initializing a sensor Ky039Sensor", [&] {
            const auto converter = ads1115::Converter::open();
            keep({{"voltageMax", 3.3}});
            analog.input = converter.input(channel);
            keep({{"GAIN", 2.0 / 3}, {"curState", 0}, {"stateChanged", 0}}); // for the host alone
            previous_sample_time = wall_milliseconds();
            intervals = List(List::of({0}) * Value(BeatDetector::memory));
            store(BeatDetector());
        });
    }

    Value read_heartbeat() {
        return read_or_fail([&] {
            take_sample();
            return beats_a_minute.exists() ? beats_a_minute.object() : failed_read;
        });
    }

    Value read_volts() const { return analog.read_volts(); }

private:
    void take_sample() {
        const std::int64_t counts = analog.input->counts();
        const std::int64_t time = wall_milliseconds();
        level = counts;
        sample_time = time;

        BeatDetector detector = load();
        detector.now += time - previous_sample_time;
        previous_sample_time = time;
        since_last_beat = detector.since_last_beat();
        const auto mean = detector.step(static_cast<double>(counts));
        store(detector);
        if (mean) {
            mean_interval = *mean;
            beats_a_minute = divide(milliseconds_a_minute, *mean);
        }
    }

    BeatDetector load() const {
        BeatDetector detector{.threshold = level_of(threshold),
                              .peak = level_of(peak),
                              .trough = level_of(trough),
                              .amplitude = level_of(amplitude),
                              .now = now,
                              .last_beat = last_beat,
                              .last_interval = last_interval,
                              .awaits_first_beat = awaits_first_beat,
                              .awaits_second_beat = awaits_second_beat,
                              .in_pulse = in_pulse};
        const List ring = intervals;
        for (std::size_t slot = 0; slot < BeatDetector::memory; ++slot) {
            detector.intervals[slot] = ring[slot].as<std::int64_t>();
        }
        return detector;
    }

    void store(const BeatDetector& detector) {
        threshold = number_of(detector.threshold);
        peak = number_of(detector.peak);
        trough = number_of(detector.trough);
        amplitude = number_of(detector.amplitude);
        now = detector.now;
        last_beat = detector.last_beat;
        last_interval = detector.last_interval;
        awaits_first_beat = detector.awaits_first_beat;
        awaits_second_beat = detector.awaits_second_beat;
        in_pulse = detector.in_pulse;
        const List ring = intervals;
        for (std::size_t slot = 0; slot < BeatDetector::memory; ++slot) {
            ring.set(slot, detector.intervals[slot]);
        }
    }

    OwnBusInput analog{self};
    Member<Value, "thresh"> threshold{self};
    Member<Value, "P"> peak{self};
    Member<Value, "T"> trough{self};
    Member<Value, "amp"> amplitude{self};
    Member<std::int64_t, "sampleCounter"> now{self};
    Member<std::int64_t, "lastBeatTime"> last_beat{self};
    Member<std::int64_t, "IBI"> last_interval{self};
    Member<List, "rate"> intervals{self};
    Member<bool, "firstBeat"> awaits_first_beat{self};
    Member<bool, "secondBeat"> awaits_second_beat{self};
    Member<bool, "Pulse"> in_pulse{self};
    Member<std::int64_t, "lastTime"> previous_sample_time{self};

    // Absent until the first sample.
    Member<std::int64_t, "Signal"> level{self};
    Member<std::int64_t, "curTime"> sample_time{self};
    Member<std::int64_t, "N"> since_last_beat{self};

    // Absent until the second beat.
    Member<double, "runningTotal"> mean_interval{self};
    Member<double, "BPM"> beats_a_minute{self};
};

} // namespace

LIVE_MODULE(LiveKy039Sensor, module) {
    host::load_utilities(module);
    ads1115::load(module);

    Class<HeartbeatSensor>(module, "LiveKy039Sensor")
        .constructor(&HeartbeatSensor::init, {"analog_channel"})
        .method("read_heartbeat", &HeartbeatSensor::read_heartbeat)
        .method("read_raw_input_signal", &HeartbeatSensor::read_volts)
        .define();
}

} // namespace live
