// One input pin with any number of listeners. The GPIO layer allows a pin a single edge detection,
// so that one watches both edges, and the level read afterwards tells whose turn it is.
#pragma once

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/member.h"
#include "platform/gpio.h"

namespace live {

/// The class attributes that the host hands back as pulls and edges: `.with(edge_constants<Self>)`.
template <class Self> void edge_constants(Class<Self>& declared) {
    declared.attribute("PUD_UP", gpio::constant(gpio::Pull::up))
        .attribute("PUD_DOWN", gpio::constant(gpio::Pull::down))
        .attribute("RISING", gpio::constant(gpio::Edge::rising))
        .attribute("FALLING", gpio::constant(gpio::Edge::falling))
        .attribute("BOTH", gpio::constant(gpio::Edge::both));
}

/// The base of a component with such a pin. Its constructor calls `set_up`, and its class is
/// declared with
///
///     .with(EdgeFanOut::operations("read_raw_value", "PirSensor"))
class EdgeFanOut : public View {
public:
    using View::View;

    /// Makes the pin an input. If the GPIO layer refuses, this throws and sets no member.
    void set_up(const Value& pin_number, const Value& pull);

    /// The edge constants, `_master_callback`, the level read and `add_event_listener`.
    static auto operations(const char* read_operation, const char* name_in_messages) {
        const auto add = [name_in_messages](EdgeFanOut input, const Value& edge,
                                            const Value& bounce_time_ms, const Value& listener) {
            with_error_line(concat("Error while adding event detection ", name_in_messages),
                            [&] { input.add_listener(edge, bounce_time_ms, listener); });
        };
        return [read_operation, add]<class Self>(Class<Self>& declared) {
            declared.with(edge_constants<Self>)
                .method("_master_callback", &EdgeFanOut::call_listeners, {"channel"})
                .method(read_operation, &EdgeFanOut::read_level)
                .method("add_event_listener", add, {"edge", "bounce_time", "callback"});
        };
    }

private:
    /// 0 or 1, or -1 if the pin cannot be read.
    Value read_level() const;
    void add_listener(const Value& edge, const Value& bounce_time_ms, const Value& listener);
    void call_listeners(const Value& channel) const;
    List listeners_of(const Value& edge) const;

    Member<Value, "pin_number"> pin{self};
    Member<Dict, "_callbacks"> listeners{self}; // a list for each of the two edges
    Member<bool, "_event_added"> armed{self};
    Member<Value, "_bounce_time"> bounce_time{self};
};

} // namespace live
