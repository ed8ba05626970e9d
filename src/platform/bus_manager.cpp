/*
 * Passes each call on to the host's manager class and turns the results into typed views. Load
 * must come first, because it fills the one shared reference that the free functions go through.
 * Claims and locks are kept by the manager and not here, so whoever claims an address or a channel
 * must also release it.
 */
#include "platform/bus_manager.h"

#include "binding/containers.h"
#include "binding/import.h"

namespace live::bus_manager {

namespace {

constinit Global manager_class;

Value manager() {
    return manager_class.object();
}

} // namespace

void load(const std::string& package) {
    // An empty package adds no dot. With "app", the import is "app.perilink.i2c_bus_manager".
    const std::string prefix = package.empty() ? "" : package + ".";
    manager_class = import_from(prefix + "perilink.i2c_bus_manager", "I2CBusManager");
}

void Bus::write(const Value& address, std::uint8_t byte) const {
    // The count of 1 makes a string of exactly one byte, so a zero byte is sent too and does not
    // end the text.
    self.call<"writeto">(address, bytes(std::string(1, static_cast<char>(byte))));
}

Bus bus() {
    return Bus(manager().call<"get_bus">());
}

threading::Lock address_lock(const Value& address) {
    return threading::Lock(manager().call<"get_addr_lock">(address));
}

bool is_address_claimed(const Value& address) {
    return manager().get<"_claimed_addrs">().contains(address);
}

bool claim_address(const Value& address) {
    return manager().call<"claim_address">(address).truth();
}

void release_address(const Value& address) {
    manager().call<"release_address">(address);
}

Value Converter::read(const Value& channel) const {
    return self.call<"read_adc">(channel);
}

void validate_gain(const Value& gain) {
    manager().call<"validate_ads_gain">(gain);
}

FreeChannel claim_free_channel(const Value& gain) {
    // The manager's tuple holds the converter, its address and the channel, in that order.
    const Tuple found = unpack(manager().call<"get_available_channel">(gain), 3);
    return {Converter(found[0]), found[1], found[2]};
}

Value find_converter(const Value& address) {
    return manager().call<"ensure_ads_present">(address);
}

LockedConverter converter_at(const Value& address, const Value& gain) {
    const Tuple found = unpack(manager().call<"get_ads_wrapper">(address, gain), 2);
    // The lock comes with the converter, and the caller must hold it around each read.
    return {Converter(found[0]), threading::Lock(found[1])};
}

bool claim_channel(const Value& address, const Value& channel) {
    return manager().call<"claim_ads_channel">(address, channel).truth();
}

void release_channel(const Value& address, const Value& channel) {
    manager().call<"release_ads_channel">(address, channel);
}

} // namespace live::bus_manager
