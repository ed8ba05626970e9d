/*
 * Turns the raw level of one GPIO pin into 1 for active and 0 for idle, and looks after the pin's
 * edge detection. Settings and state live in attributes of the Python object, which the board
 * fills in before it calls set_up. The polarity is settled once, at the first reading or on
 * request, and later readings reuse it. Release ends the edge detection before it gives the pin
 * back.
 */
#include "threshold/comparator.h"

#include "binding/containers.h"
#include "binding/error_line.h"
#include "binding/number.h"
#include "binding/wait.h"
#include "platform/gpio.h"

namespace live {

namespace {

constexpr auto sampling_time = 300ms;
constexpr auto sampling_pause = 2ms;

gpio::Edge edge_named(const Value& word) {
    const std::string plain = stripped(lower_case(word));
    if (plain == "rising") {
        return gpio::Edge::rising;
    }
    // Any other word, a misspelt one included, means both edges.
    return plain == "falling" ? gpio::Edge::falling : gpio::Edge::both;
}

} // namespace

void Comparator::set_up() {
    if (is_wired()) {
        pin = Integer(pin);
        gpio::set_up_input(pin, gpio::Pull::up);
    }
}

std::optional<int> Comparator::reading() {
    try {
        if (!is_wired()) {
            return std::nullopt;
        }
        // Where the host named no polarity, the first reading blocks here for about 300 ms.
        resolve_polarity();
        const bool low = gpio::input(pin) == 0;
        // Equal flags mean active. On an active-low board a pin at 0 gives 1 and a pin at 1 gives
        // 0; on an active-high board it is the other way round.
        return low == active_low.get() ? 1 : 0;
    } catch (const Error& error) {
        print_error_line("Digital read error:", error);
        return std::nullopt;
    }
}

void Comparator::resolve_polarity() {
    if (active_low->has_value() || !is_wired()) {
        return;
    }
    const Value asked = asked_active_low;
    const bool named = asked == Value(true) || asked == Value(false);
    // A pin that idles high has to go low to signal, so idling high means active-low.
    active_low = named ? asked.truth() : idles_high();
}

bool Comparator::idles_high() const {
    int lead_of_high = 0;
    const auto end = Clock::now() + sampling_time;
    do {
        lead_of_high += gpio::input(pin) != 0 ? 1 : -1;
        sleep(sampling_pause);
    } while (Clock::now() < end);
    // The majority of at most about 150 samples (300 ms with pauses of 2 ms) decides, and a tie
    // counts as high.
    return lead_of_high >= 0;
}

void Comparator::watch_edges(const Value& edge_word, const Value& bounce_time_ms,
                             const Value& callback) {
    const Value edge = gpio::constant(edge_named(edge_word));
    // There may be no earlier detection to remove, so an error here is ignored.
    ignoring_errors([&] { gpio::remove_event_detect(pin); });
    try {
        gpio::add_event_detect(pin, edge, callback, bounce_time_ms);
        watching = true;
    } catch (const Error& error) {
        watching = false;
        if (!callback.is_none()) {
            print_error_line("Warning: Edge detection failed:", error);
        }
    }
}

void Comparator::stop_watching() {
    if (is_wired() && watching) {
        gpio::remove_event_detect(pin);
        watching = false;
    }
}

void Comparator::release() {
    if (is_wired()) {
        stop_watching();
        gpio::clean_up(List::of({pin}));
    }
}

} // namespace live
