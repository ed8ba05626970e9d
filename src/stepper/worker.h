#pragma once

#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "platform/qt/thread.h"
#include "stepper/profile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace live::stepper {

inline constexpr int default_high_time_us = 120;
inline constexpr int default_ramp_ms = 500;
inline constexpr double default_speed = 800.0;

/// Plays one move on a thread of its own, and reports its end with exactly one signal.
///
/// The thread holds the GIL between its waits, and reads its members then. It holds it through
/// short waits too, for up to `gil_budget` at a time.
class Worker : public qt::Thread {
public:
    using Thread::Thread;

    /// Puts `_usleep_busy` and the class `_StepperWorker` into the module.
    static void declare(const Module& module);
    /// `settings` holds the constructor's arguments by name. The two pins are required.
    static Worker create(const Dict& settings);

    /// Asks for the end: after the pulse in progress, or in a continuous run after a ramp down.
    void stop();
    /// Asks for the end without a ramp, and cuts a slow pulse short.
    void halt();

    qt::Signal<"finished"> finished{self};
    qt::Signal<"aborted", std::string> aborted{self};

private:
    /// Why a move ended early, or nothing if it is complete.
    using Outcome = std::optional<std::string>;

    void init(const Arguments& given);
    std::int64_t interval_from_frequency(double frequency) const;
    List linear_profile(double from, double to, double duration_ms) const;

    void run();
    Outcome play_move();
    Outcome play_finite_move();
    Outcome play_continuous_run();
    Outcome abandon(const Raised& failure) const;
    bool play_until_stopped(const Value& profile);
    bool play_until_stopped(const Ramp& ramp);
    void ramp_down();
    void step_once(const Value& interval_us);
    void pause(std::int64_t duration_us) const;

    Member<Value, "step_pin"> step_pin{self};
    Member<Value, "dir_pin"> dir_pin{self};
    Member<Value, "intervals_us"> intervals_us{self};
    Member<bool, "continuous"> continuous{self};
    Member<bool, "clockwise"> clockwise{self};
    Member<double, "f_start"> start_frequency{self};
    Member<double, "f_cruise"> cruise_frequency{self};
    Member<double, "t_accel_ms"> accel_ms{self};
    Member<double, "t_decel_ms"> decel_ms{self};
    Member<std::int64_t, "min_interval_us"> min_interval_us{self};
    Member<std::int64_t, "pulse_high_us"> pulse_high_us{self};
    Member<std::int64_t, "dir_settle_us"> dir_settle_us{self};
    Member<bool, "_stop"> stop_requested{self};
    Member<Value, "_last_interval_us"> last_interval_us{self};
    Member<bool, "_halted"> halted{self};
};

} // namespace live::stepper
