#pragma once

#include "binding/member.h"
#include "platform/qt/timer.h"

namespace live::qt {

/// A second view of a sensor that polls: its timer, and the period for the timer's next start.
/// Each tick calls the sensor's `_update_event`, whose body must be `shielded`.
class UpdateCycle : public View {
public:
    using View::View;

    /// The timer has no Qt parent, so it ends when the sensor is dropped.
    void create() {
        interval_ms = 200;
        timer = Timer::create(none, bound<"_update_event">());
    }

    /// A running timer keeps its period: a new one holds from the next start.
    void start(const Value& new_interval_ms) {
        if (!new_interval_ms.is_none()) {
            interval_ms = new_interval_ms;
        }
        if (!is_running()) {
            restart();
        }
    }

    void restart() const { timer->start(interval_ms); }

    void stop() const {
        if (is_running()) {
            timer->stop();
        }
    }

    bool is_running() const { return timer->is_active(); }

    Member<Value, "_update_interval"> interval_ms{self};

private:
    Member<Timer, "_update_timer"> timer{self};
};

} // namespace live::qt
