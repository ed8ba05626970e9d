#include "dht/data_line.h"

#include "binding/text.h"
#include "binding/wait.h"
#include "platform/gpio.h"
#include "platform/logging.h"

namespace live::dht {

namespace {

using gpio::Level;

constexpr Seconds idle_time = 500ms;
constexpr Seconds start_pulse = 20ms; // a DHT11 needs 18 ms
constexpr auto longest_zero = 40us;   // a 0 is high for 26 µs, a 1 for 70 µs
constexpr int most_polls = 10000;

struct ResponseStep {
    Level level;
    const char* name;
};

constexpr std::array<ResponseStep, 3> response{
    {{Level::high, "initial HIGH"}, {Level::low, "LOW"}, {Level::high, "HIGH"}}};

void send_start_signal(const Value& pin) {
    gpio::set_up_output(pin);
    gpio::output(pin, Level::high);
    sleep(idle_time);
    gpio::output(pin, Level::low);
    sleep(start_pulse);
    gpio::set_up_input(pin, gpio::Pull::up);
}

/// False where the level outlasts the polls.
bool wait_while(const gpio::Probe& line, Level level) {
    for (int polls = 0; polls <= most_polls; ++polls) {
        if (line.level() != level) {
            return true;
        }
    }
    return false;
}

// Runs under the GIL throughout, and calls nothing but the pin and the clock until it is over:
// a 0 that is seen 14 µs late reads as a 1.
std::optional<Frame> receive(const gpio::Probe& line) {
    for (const ResponseStep& step : response) {
        if (!wait_while(line, step.level)) {
            logging::debug(concat("Timeout waiting for sensor response (", step.name, ")"));
            return std::nullopt;
        }
    }
    Frame frame;
    for (int bit = 0; bit < Frame::bit_count; ++bit) {
        if (!wait_while(line, Level::low)) {
            logging::debug(concat("Timeout on bit ", bit, " (LOW period)"));
            return std::nullopt;
        }
        const auto rise = monotonic_nanoseconds();
        if (!wait_while(line, Level::high)) {
            logging::debug(concat("Timeout on bit ", bit, " (HIGH period)"));
            return std::nullopt;
        }
        if (monotonic_nanoseconds() - rise > longest_zero) {
            frame.set_bit(bit);
        }
    }
    return frame;
}

} // namespace

std::optional<Frame> request_frame(const Value& pin) {
    const gpio::Probe line(pin);
    send_start_signal(pin);
    return receive(line);
}

} // namespace live::dht
