// What holds for the I2C bus, whoever hands it out.
#pragma once

#include "binding/error.h"
#include "binding/text.h"

#include <cerrno>
#include <string>

namespace live::i2c {

/// Whether a transfer failed because no device acknowledged it.
inline bool is_unanswered(const Error& error) {
    return error.is(OSError) && error.object().get<"errno">() == EREMOTEIO;
}

/// An address as messages show it: "0x3F".
inline std::string in_hex(const Value& address) {
    return "0x" + formatted(address, "02X");
}

} // namespace live::i2c
