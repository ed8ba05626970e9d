#pragma once

#include "platform/qt/object.h"

#include <chrono>

namespace live::qt {

/// A QTimer. It ticks in the event loop of the thread that created it.
class Timer : public Object {
public:
    using Object::Object;

    /// A repeating timer, not yet started. `on_tick` is a bound method whose body is `shielded`.
    static Timer create(const Value& parent, const Value& on_tick);

    /// Keeps to the millisecond, where a timer may otherwise be off by a twentieth of its interval.
    void make_precise() const;

    /// Has the calling thread's event loop call `on_timeout`, a shielded bound method, once.
    static void single_shot(std::chrono::milliseconds delay, const Value& on_timeout);

    void start() const;
    /// Starts anew if it was running.
    void start(const Value& interval_ms) const;
    void stop() const;
    void set_interval(const Value& interval_ms) const;
    bool is_active() const;
};

} // namespace live::qt
