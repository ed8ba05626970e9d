#include "events/edge_fan_out.h"

#include "binding/failed_read.h"

namespace live {

using gpio::Edge;

void EdgeFanOut::set_up(const Value& pin_number, const Value& pull) {
    gpio::set_up_input(pin_number, pull);
    pin = pin_number;
    listeners =
        Dict::of({{gpio::constant(Edge::rising), List()}, {gpio::constant(Edge::falling), List()}});
    armed = false;
    bounce_time = 25;
}

Value EdgeFanOut::read_level() const {
    return read_or_fail([&] { return gpio::input(pin); });
}

void EdgeFanOut::add_listener(const Value& edge, const Value& bounce_time_ms,
                              const Value& listener) {
    if (edge == gpio::constant(Edge::both)) {
        listeners_of(gpio::constant(Edge::rising)).append(listener);
        listeners_of(gpio::constant(Edge::falling)).append(listener);
    } else {
        listeners_of(edge).append(listener);
    }
    bounce_time = bounce_time_ms;
    // An armed detection keeps its bounce time. After a refusal, the next listener tries again.
    if (!armed) {
        gpio::add_event_detect(pin, gpio::constant(Edge::both), bound<"_master_callback">(),
                               bounce_time);
        armed = true;
    }
}

void EdgeFanOut::call_listeners(const Value& channel) const {
    const Edge edge = gpio::input(pin) == 1 ? Edge::rising : Edge::falling;
    for (const Value& listener : listeners_of(gpio::constant(edge))) {
        listener(channel);
    }
}

List EdgeFanOut::listeners_of(const Value& edge) const {
    return listeners.get()[edge].as<List>();
}

} // namespace live
