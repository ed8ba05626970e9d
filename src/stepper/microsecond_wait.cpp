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

void spin(Clock::duration duration) {
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) {
    }
}

void doze() {
    const WithoutGil released;
    std::this_thread::sleep_for(longest_sleep);
}

} // namespace

void wait_precisely(std::chrono::microseconds duration,
                    const std::function<bool()>& is_called_off) {
    if (duration <= 0us) {
        return;
    }
    if (is_spun_whole(duration)) {
        const WithoutGil released;
        spin(duration);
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
    const WithoutGil released;
    std::this_thread::sleep_until(waking);
    spin(spin_after_sleep);
}

void spin_holding_gil(std::chrono::microseconds duration) {
    spin(duration);
}

void minimise_timer_slack() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); // in nanoseconds; 0 would mean the default
}

} // namespace live::stepper
