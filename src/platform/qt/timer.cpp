#include "platform/qt/timer.h"

namespace live::qt {

Timer Timer::create(const Value& parent, const Value& on_tick) {
    Timer timer(core.call<"QTimer">(parent));
    Signal<"timeout">(timer.self).connect(on_tick);
    return timer;
}

void Timer::make_precise() const {
    self.call<"setTimerType">(constant<"PreciseTimer">());
}

void Timer::single_shot(std::chrono::milliseconds delay, const Value& on_timeout) {
    core.get<"QTimer">().call<"singleShot">(delay.count(), on_timeout);
}

void Timer::start() const {
    self.call<"start">();
}

void Timer::start(const Value& interval_ms) const {
    self.call<"start">(interval_ms);
}

void Timer::stop() const {
    self.call<"stop">();
}

void Timer::set_interval(const Value& interval_ms) const {
    self.call<"setInterval">(interval_ms);
}

bool Timer::is_active() const {
    return self.call<"isActive">().truth();
}

} // namespace live::qt
