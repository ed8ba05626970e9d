// Microsecond delays without a hardware timer.
#pragma once

#include <chrono>
#include <functional>

namespace live::stepper {

/// Waits without the GIL. A sleep may overshoot, so a short wait is spun whole, and a longer one
/// sleeps and then spins its last 200 µs.
///
/// A very long wait looks up now and then: it notices Ctrl-C, and ends early once `is_called_off`.
void wait_precisely(std::chrono::microseconds duration, const std::function<bool()>& is_called_off);

/// The longest wait that `wait_precisely` spins whole, rather than sleeping first.
inline constexpr std::chrono::microseconds longest_spin(400);

/// Whether `wait_precisely` spins the whole of a wait this long.
constexpr bool is_spun_whole(std::chrono::microseconds duration) {
    return duration <= longest_spin;
}

/// Spins with the GIL held, for a wait that `is_spun_whole`. Other Python threads wait meanwhile.
void spin_holding_gil(std::chrono::microseconds duration);

/// How long a thread may keep the GIL through its short waits, from one wait that gives it up to
/// the next. Another thread, the host's among them, may wait about that long for it.
inline constexpr std::chrono::microseconds gil_budget(1000);

/// Whether this thread, holding the GIL on for `duration` more, would stay within `gil_budget`. It
/// counts from the end of the thread's last wait here that gave the GIL up.
bool is_within_gil_budget(std::chrono::microseconds duration);

/// Has the kernel wake this thread on time. By default it may add 50 µs to each sleep.
void minimise_timer_slack();

} // namespace live::stepper
