/*
 * Claims one converter channel for a sensor, and gives it back when construction fails. The sensor
 * runs its constructor steps through set_up_or_release, and those steps reach claim. Either way of
 * claiming fills the address, converter and lock that a reading needs, so a reading has to come
 * after a claim.
 */
#include "platform/converter_claim.h"

#include "binding/error_line.h"
#include "binding/number.h"
#include "platform/i2c.h"

namespace live {

namespace {

std::optional<bus_manager::FreeChannel> free_channel(const Value& gain) {
    try {
        return bus_manager::claim_free_channel(gain);
    } catch (const Error& error) {
        // Only a RuntimeError means that no channel is free. Others go on to the caller, and the
        // asked address is not tried.
        if (!error.is(RuntimeError)) {
            throw;
        }
        return std::nullopt;
    }
}

} // namespace

void SensorChannel::set_up_or_release(std::string_view complaint,
                                      const std::function<void()>& steps) {
    try {
        steps();
    } catch (const Error& error) {
        // Does nothing if the steps failed before the claim was granted.
        release();
        throw Error(RuntimeError, concat(complaint, error)).caused_by(error);
    } catch (const Interrupt&) {
        release();
        throw;
    }
}

void SensorChannel::claim(const Value& asked_address, const Value& gain, bool any_will_do) {
    bus_manager::validate_gain(gain);
    if (!any_will_do || !claim_any(gain)) {
        claim_at(asked_address, gain);
    }
}

bool SensorChannel::claim_any(const Value& gain) {
    const auto found = free_channel(gain);
    if (!found) {
        return false;
    }
    converter = found->converter;
    address = found->address;
    channel = found->channel;
    // Set before the lock is fetched, so that if the fetch throws, set_up_or_release still gives
    // the channel back.
    held = true;
    lock = bus_manager::address_lock(address);
    return true;
}

void SensorChannel::claim_at(const Value& asked_address, const Value& gain) {
    // The address found replaces the one asked for, and the claim and its later release both use
    // it. The channel member must already hold the wanted number.
    address = bus_manager::find_converter(asked_address);
    open_converter(gain);
    if (!try_claim()) {
        throw Error(RuntimeError, concat("ADS1115 addr ", i2c::in_hex(address), " channel ",
                                         channel, " already in use"));
    }
}

std::optional<double> SensorChannel::reading() const {
    try {
        return rounded(volts(), 3);
    } catch (const Error& error) {
        print_error_line("Voltage read error:", error);
        return std::nullopt;
    }
}

std::string SensorChannel::description() const {
    return concat("(ADS1115 @ ", i2c::in_hex(address), ", Ch", channel, ")");
}

} // namespace live
