// The KY-040 rotary encoder, with its push button.

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/failed_read.h"
#include "binding/member.h"
#include "events/edge_fan_out.h"
#include "platform/gpio.h"

namespace live {
namespace {

class Encoder : public View {
public:
    using View::View;

    void init(const Value& clk, const Value& dt, const Value& button, const Value& button_pull) {
        with_error_line("Error while initializing Ky040Sensor", [&] {
            clk_pin = clk;
            dt_pin = dt;
            button_pin = button;
            counter = 0;
            clockwise = true;
            clk_reference = 0;
            clk_level = 0;
            keep({{"delayTime", 0.01}});
            gpio::set_up_input(clk, gpio::Pull::up);
            gpio::set_up_input(dt, gpio::Pull::up);
            gpio::set_up_input(button, button_pull);
        });
    }

    void listen_to_turns(const Value& edge, const Value& bounce_time_ms, const Value& listener) {
        with_error_line("Error while adding direction event detection Ky040Sensor", [&] {
            turn_listener = listener;
            gpio::add_event_detect(clk_pin, edge, bound<"event_direction">(), bounce_time_ms);
        });
    }

    void listen_to_button(const Value& edge, const Value& bounce_time_ms, const Value& listener) {
        with_error_line("Error while adding button event detection Ky040Sensor", [&] {
            button_listener = listener;
            gpio::add_event_detect(button_pin, edge, bound<"event_button">(), bounce_time_ms);
        });
    }

    void on_clk_edge(const Value& channel) {
        with_error_line("Error while reading direction Ky040Sensor", [&] {
            const int clk = gpio::input(clk_pin);
            clk_level = clk;
            if (clk_reference.get() != clk) {
                count_step(gpio::input(dt_pin) != clk);
            }
            turn_listener.get()(channel);
        });
    }

    void on_button_edge(const Value& channel) {
        with_error_line("Error while calling button callback Ky040Sensor", [&] {
            counter = 0;
            button_listener.get()(channel);
        });
    }

    Value read_direction() const {
        return read_or_fail<Error>([&] { return clockwise.get(); });
    }
    Value read_counter() const {
        return read_or_fail<Error>([&] { return counter.get(); });
    }
    Value read_clk() const {
        return read_or_fail<Error>([&] { return gpio::input(clk_pin); });
    }
    Value read_dt() const {
        return read_or_fail<Error>([&] { return gpio::input(dt_pin); });
    }
    Value read_button() const {
        return read_or_fail<Error>([&] { return gpio::input(button_pin); });
    }

private:
    /// A reader on another thread may see one of the two changes without the other: the count
    /// goes up before the direction turns clockwise, and down after it turns the other way.
    void count_step(bool is_clockwise) {
        if (is_clockwise) {
            counter = counter.get() + 1;
            clockwise = true;
        } else {
            clockwise = false;
            counter = counter.get() - 1;
        }
        print("Rotation detected: ");
        print(is_clockwise ? "direction of rotation: Clockwise"
                           : "direction of rotation: counterclockwise");
    }

    Member<Value, "clk_pin"> clk_pin{self};
    Member<Value, "dt_pin"> dt_pin{self};
    Member<Value, "button_pin"> button_pin{self};
    Member<Value, "counter"> counter{self};
    Member<Value, "direction"> clockwise{self};
    // Stays 0. If it followed CLK, a detection of rising edges, which never sees CLK low, would
    // count its first step and no other.
    Member<Value, "PIN_CLK_LAST"> clk_reference{self};
    Member<int, "PIN_CLK_CURRENT"> clk_level{self};
    Member<Value, "direction_callback"> turn_listener{self};
    Member<Value, "button_callback"> button_listener{self};
};

} // namespace

LIVE_MODULE(LiveKy040Sensor, module) {
    gpio::load(module);
    gpio::select_bcm_unless_set();

    const Parameters listening{"edge", "bounce_time", "callback"};
    Class<Encoder>(module, "LiveKy040Sensor")
        .with(edge_constants<Encoder>)
        .constructor(&Encoder::init, {"clk_pin", "dt_pin", "button_pin", "pull_up_down"})
        .method("add_event_listener_direction", &Encoder::listen_to_turns, listening)
        .method("add_event_listener_button", &Encoder::listen_to_button, listening)
        .method("event_direction", &Encoder::on_clk_edge, {"event"})
        .method("event_button", &Encoder::on_button_edge, {"event"})
        .method("read_direction", &Encoder::read_direction)
        .method("read_counter", &Encoder::read_counter)
        .method("read_raw_clk_input_signal", &Encoder::read_clk)
        .method("read_raw_dt_input_signal", &Encoder::read_dt)
        .method("read_raw_button_input_signal", &Encoder::read_button)
        .define();
}

} // namespace live
