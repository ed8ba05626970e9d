#include "stepper/microsecond_wait.h"

#include "binding/error.h"
#include "binding/wait.h"

#include <sys/prctl.h>
#include <thread>

namespace live::stepper {

namespace {

constexpr auto spin_after_sleep = 200us;
constexpr auto longest_sleep = 100ms;
constexpr auto longest_wait = std::chrono::years(100); // the clock's nanoseconds must not overflow

/// When this thread last took the GIL back after a wait here. A thread that never waited here
/// counts as having held it since long ago.
thread_local Clock::time_point gil_taken_back;

void spin(Clock::duration duration) {
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) {
    }
}

/// Gives the GIL up for the wait, and notes when this thread has it back.
template <class Wait> void without_gil(const Wait& wait) {
    {
        const WithoutGil released;
        wait();
    }
    gil_taken_back = Clock::now();
}

void doze() {
    without_gil([] { std::this_thread::sleep_for(longest_sleep); });
}

} // namespace

void wait_precisely(std::chrono::microseconds duration,
                    const std::function<bool()>& is_called_off) {
    if (duration <= 0us) {
        return;
    }
    if (is_spun_whole(duration)) {
        without_gil([&] { spin(duration); });
        return;
    }
    if (duration > longest_wait) {
        throw Error(OverflowError, "sleep length is too large");
    }
    const Clock::time_point waking = Clock::now() + (duration - spin_after_sleep);
    while (waking - Clock::now() > longest_sleep) {
        doze();
        notice_interrupt();
        if (is_called_off()) {
            return;
        }
    }
    without_gil([&] {
        std::this_thread::sleep_until(waking);
        spin(spin_after_sleep);
    });
}

void spin_holding_gil(std::chrono::microseconds duration) {
    spin(duration);
}

bool is_within_gil_budget(std::chrono::microseconds duration) {
    const auto held =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - gil_taken_back);
    return duration <= gil_budget - held;
}

void minimise_timer_slack() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); // in nanoseconds; 0 would mean the default
}

} // namespace live::stepper
