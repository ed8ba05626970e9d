/*
 * Builds a scripting class for a bank of on/off pins from a list of operation names. Each output
 * is paired by position with a colour, and the colour gives the names of its constructor parameter
 * and its two members. The constructor stores the pins and sets them low, each switch drives one
 * pin and records the value it was given, and each reader returns that record without asking the
 * pin.
 */
#include "outputs/output_bank.h"

#include "binding/class.h"
#include "binding/error_line.h"
#include "binding/member.h"
#include "platform/gpio.h"

#include <array>
#include <string>

namespace live {
namespace {

/// One output of the bank. Its members and messages bear a colour, whatever is wired to it.
struct Channel {
    // For red, the members are red_pin_number and red_state.
    explicit Channel(const char* colour)
        : colour(colour), pin(concat(colour, "_pin_number")), state(concat(colour, "_state")) {}

    const char* colour;
    MemberName pin;
    MemberName state;
};

class OutputBank : public View {
public:
    using View::View;

    void set_up(const std::vector<Channel>& channels, const Arguments& given) const {
        // Every pin number and state is stored before the first pin is set up. If the second pin
        // is refused, the first is already low, the third is untouched, and all the members exist.
        for (const Channel& channel : channels) {
            channel.pin.write(self, given[channel.pin.text()]);
        }
        for (const Channel& channel : channels) {
            channel.state.write(self, false);
        }
        for (const Channel& channel : channels) {
            gpio::set_up_output(given[channel.pin.text()], gpio::Level::low);
        }
    }

    /// Only a value equal to HIGH switches on, yet every value is remembered as it was given.
    void turn(const Channel& channel, const Value& state) const {
        // HIGH is 1, so a state of 2 drives the pin low, and the reader then returns 2.
        const bool on = state == gpio::constant(gpio::Level::high);
        gpio::output(channel.pin.read(self), gpio::level_for(on));
        channel.state.write(self, state);
    }

    Value state_of(const Channel& channel) const { return channel.state.read(self); }
};

auto constructor_of(const std::vector<Channel>& channels, const char* board) {
    // Copies the channels, since the vector they come from is gone by the time an object is
    // constructed.
    return [channels, board](const OutputBank& bank, const Arguments& given) {
        with_error_line(concat("Error while initializing a sensor ", board),
                        [&] { bank.set_up(channels, given); });
    };
}

auto switch_of(const Channel& channel, const char* board) {
    return [channel, board](const OutputBank& bank, const Value& state) {
        try {
            // The state is written after the pin, so a failed switch leaves the reader giving the
            // earlier value.
            bank.turn(channel, state);
        } catch (const Error& error) {
            print_error_line(
                concat("Error while turning ", channel.colour, " led ", state, " ", board), error);
        }
    };
}

auto reader_of(const Channel& channel) {
    return [channel](const OutputBank& bank) { return bank.state_of(channel); };
}

} // namespace

void define_output_bank(const Module& module, const OutputBankNames& names) {
    gpio::load(module);
    gpio::select_bcm_unless_set();

    constexpr std::array colours{"red", "green", "blue"};
    std::vector<Channel> channels;
    Parameters pins;
    for (std::size_t i = 0; i < names.outputs.size(); ++i) {
        // A fourth output has no colour, and at() would then throw std::out_of_range while the
        // module loads.
        channels.emplace_back(colours.at(i));
        pins.emplace_back(channels.back().pin.text().c_str());
    }

    Class<OutputBank> bank(module, names.class_name);
    bank.constructor(constructor_of(channels, names.name_in_messages), pins);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        bank.method(names.outputs[i].switch_operation,
                    switch_of(channels[i], names.name_in_messages), {"state"});
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        bank.method(names.outputs[i].read_operation, reader_of(channels[i]));
    }
    bank.define();
}

} // namespace live
