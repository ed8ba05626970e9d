// The sensor's single data line, which both sides drive in turn.
#pragma once

#include "binding/value.h"
#include "dht/frame.h"

#include <optional>

namespace live::dht {

/// Sends the start signal and times the answer, which takes a good half second. Where the line
/// stops changing, logs at which point and gives nothing. The frame is not checked.
std::optional<Frame> request_frame(const Value& pin);

} // namespace live::dht
