// A component's hold on one channel of a converter that it shares through the bus manager.
#pragma once

#include "binding/member.h"
#include "platform/bus_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace live {

/// A second view of a component: the members that stand for one claim. A component's channels
/// share its address, converter and lock, and each has its own number and flag.
template <Name channel_name, Name flag_name> class ChannelClaim : public View {
public:
    using View::View;

    /// Sets the converter and its lock to none, as they are until the bus manager hands them out.
    void forget_converter() {
        converter = bus_manager::Converter(none);
        lock = threading::Lock(none);
    }

    void open_converter(const Value& gain) {
        const auto found = bus_manager::converter_at(address, gain);
        converter = found.converter;
        lock = found.lock;
    }

    /// False where another component holds the channel.
    bool try_claim() {
        const bool granted = bus_manager::claim_channel(address, channel);
        if (granted) {
            held = true;
        }
        return granted;
    }

    /// Reads go on working afterwards: only the claim is gone.
    void release() {
        if (held) {
            bus_manager::release_channel(address, channel);
            held = false;
        }
    }

    /// One conversion, under the lock that all users of the converter share.
    double volts() const {
        return lock.get().hold([&] { return converter->read(channel); }).template as<double>();
    }

    Member<Value, "addr"> address{self};
    Member<bus_manager::Converter, "_adc"> converter{self};
    Member<threading::Lock, "_lock"> lock{self};
    Member<Value, channel_name> channel{self};
    Member<bool, flag_name> held{self};
};

/// The claim of a sensor with one analog output.
class SensorChannel : public ChannelClaim<"ch", "_claimed"> {
public:
    using ChannelClaim::ChannelClaim;

    static constexpr int default_address = 0x48;

    /// Runs the steps of a constructor that come to `claim`. A failure leaves nothing claimed, and
    /// an ordinary error goes on as a RuntimeError with `complaint` before its text.
    void set_up_or_release(std::string_view complaint, const std::function<void()>& steps);

    /// With `any_will_do`, takes the first free channel of any converter. Otherwise, or where none
    /// is free, takes `channel` at `asked_address`.
    void claim(const Value& asked_address, const Value& gain, bool any_will_do);

    /// Volts, to three places. A failure is printed, and gives nothing.
    std::optional<double> reading() const;

    /// "(ADS1115 @ 0x48, Ch0)"
    std::string description() const;

private:
    bool claim_any(const Value& gain);
    void claim_at(const Value& asked_address, const Value& gain);
};

} // namespace live
