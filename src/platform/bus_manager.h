// The host's `I2CBusManager`, which shares the I2C bus and its converters between components.
#pragma once

#include "binding/kinds.h"
#include "platform/threading.h"

#include <cstdint>
#include <string>

namespace live::bus_manager {

/// Imports the manager from `perilink`, or from the `perilink` inside `package`.
/// Call it while the module loads.
void load(const std::string& package = "");

class Bus : public View {
public:
    using View::View;

    /// Throws an OSError, with number 121 where no device answers.
    void write(const Value& address, std::uint8_t byte) const;
};

Bus bus();

/// Held around each transfer with the device. It is not reentrant.
threading::Lock address_lock(const Value& address);

bool is_address_claimed(const Value& address);
/// False where another component holds the address.
bool claim_address(const Value& address);
void release_address(const Value& address);

/// An ADS1115.
class Converter : public View {
public:
    using View::View;

    /// In volts. The caller holds the address's lock.
    Value read(const Value& channel) const;
};

struct FreeChannel {
    Converter converter;
    Value address;
    Value channel;
};

struct LockedConverter {
    Converter converter;
    threading::Lock lock;
};

void validate_gain(const Value& gain);
/// Claims a channel on any converter, or throws a RuntimeError where none is free.
FreeChannel claim_free_channel(const Value& gain);
/// The address to use. Throws where no converter answers.
Value find_converter(const Value& address);
LockedConverter converter_at(const Value& address, const Value& gain);
/// False where another component holds the channel.
bool claim_channel(const Value& address, const Value& channel);
void release_channel(const Value& address, const Value& channel);

} // namespace live::bus_manager
