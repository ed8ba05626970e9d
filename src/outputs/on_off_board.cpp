/*
 * Builds a scripting class for a board on one output pin from a set of traits. The traits choose
 * the names, the error texts, the first level and whether switching pauses. The class's functions
 * are closures that carry their own settings and pass control to the board view, which keeps the
 * pin and the last state as members of the object.
 */
#include "outputs/on_off_board.h"

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/member.h"
#include "binding/wait.h"
#include "platform/host.h"

namespace live {
namespace {

class OnOffBoard : public View {
public:
    using View::View;

    void set_up(const Value& pin_number, std::optional<gpio::Level> first_level) {
        // Written before the pin is touched, so that is_on has an answer even when the pin is
        // refused.
        state = false;
        if (first_level) {
            gpio::set_up_output(pin_number, *first_level);
        } else {
            gpio::set_up_output(pin_number);
        }
        pin = pin_number;
    }

    void turn(bool on) {
        // The pin goes first: if this throws, the recorded state stays as it was.
        gpio::output(pin, gpio::level_for(on));
        state = on;
    }

    /// The pin changes at once, and `is_on` only when the pause is over.
    void turn_and_pause(bool on, const Value& seconds) {
        gpio::output(pin, gpio::level_for(on));
        sleep(seconds);
        state = on;
    }

    Value is_on() const { return state; }

private:
    Member<Value, "state"> state{self};
    Member<Value, "pin_number"> pin{self}; // absent if the pin was refused
};

auto constructor_of(const OnOffBoardTraits& traits) {
    // Holds a copy of the traits, because it runs long after define_on_off_board has returned.
    return [traits](OnOffBoard board, const Value& pin) {
        with_error_line(traits.set_up_error, [&] { board.set_up(pin, traits.first_level); });
    };
}

auto switch_to(bool on, const char* error) {
    return [on, error](OnOffBoard board) { with_error_line(error, [&] { board.turn(on); }); };
}

auto pausing_switch_to(bool on, const char* error) {
    return [on, error](OnOffBoard board, const Value& seconds) {
        with_error_line(error, [&] { board.turn_and_pause(on, seconds); });
    };
}

} // namespace

void define_on_off_board(const Module& module, const OnOffBoardTraits& traits) {
    gpio::load(module);
    host::load_utilities(module);
    gpio::select_bcm_unless_set();

    Class<OnOffBoard> board(module, traits.class_name);
    board.constructor(constructor_of(traits), {"pin_number"});
    if (traits.default_pause_seconds) {
        // The default serves calls without an argument: with a default of 2, turn_on() pauses for
        // 2 seconds and turn_on(5) for 5.
        const Parameter sleep_time{"sleep_time", *traits.default_pause_seconds};
        board.method("turn_on", pausing_switch_to(true, traits.turn_on_error), {sleep_time})
            .method("turn_off", pausing_switch_to(false, traits.turn_off_error), {sleep_time});
    } else {
        board.method("turn_on", switch_to(true, traits.turn_on_error))
            .method("turn_off", switch_to(false, traits.turn_off_error));
    }
    board.method("is_on", &OnOffBoard::is_on).define();
}

} // namespace live
