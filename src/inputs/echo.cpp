#include "inputs/echo.h"

#include "binding/exit_gate.h"
#include "platform/gpio.h"

#include <thread>

namespace live {
namespace {

constexpr auto trigger_pulse = 10us;
constexpr auto time_limit = 1000ms; // for the rise and the fall together

// A busy thread keeps the GIL for 5 ms once it has it, which is 86 cm. So nobody gets it while a
// real echo may be under way (they end by 38 ms). After that, the host must not be left frozen.
constexpr auto undisturbed_time = 60ms;
constexpr auto time_between_yields = 5ms;
constexpr auto yield_time = 1ms; // long enough for a waiting thread to wake and take the GIL

/// Polls the echo pin, from the moment that it is made.
class EchoPoll {
public:
    explicit EchoPoll(Value pin) : pin_(std::move(pin)) {}

    /// Waits for the pin to leave `level`, and gives the last time that it was seen there.
    std::optional<Clock::time_point> last_seen_at(int level) {
        std::optional<Clock::time_point> seen;
        while (gpio::input(pin_) == level) {
            seen = Clock::now();
            if (*seen - started_ > patience()) {
                timed_out_ = true;
                break;
            }
            if (*seen >= next_yield_) {
                yield();
            }
        }
        return seen;
    }

    bool timed_out() const { return timed_out_; }

private:
    /// The process's exit does not wait for an echo that is overdue.
    static Clock::duration patience() {
        return exit_gate::is_closed_for(exit_gate::Ending::process) ? undisturbed_time : time_limit;
    }

    /// Not Python's sleep: that runs signal handlers, and one which stops the ranger's watchers
    /// would wait for ever on a watcher that waits for this measurement.
    void yield() {
        {
            const WithoutGil others_run;
            std::this_thread::sleep_for(yield_time);
        }
        next_yield_ = Clock::now() + time_between_yields;
    }

    Value pin_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point next_yield_ = started_ + undisturbed_time;
    bool timed_out_ = false;
};

} // namespace

void send_burst(const Value& trigger_pin) {
    gpio::output(trigger_pin, gpio::Level::high);
    sleep(trigger_pulse);
    gpio::output(trigger_pin, gpio::Level::low);
}

std::optional<Seconds> time_echo(const Value& echo_pin) {
    EchoPoll echo(echo_pin);
    const auto rise = echo.last_seen_at(0);
    if (echo.timed_out()) {
        return std::nullopt;
    }
    const auto fall = echo.last_seen_at(1);
    if (echo.timed_out() || !rise || !fall) {
        return std::nullopt;
    }
    return *fall - *rise;
}

} // namespace live
