// The wire protocol of an ultrasonic ranger: a pulse on one pin is answered by a pulse on another,
// which lasts as long as the sound is on its way.
#pragma once

#include "binding/wait.h"

#include <optional>

namespace live {

/// Asks the ranger for one burst of sound.
void send_burst(const Value& trigger_pin);

/// Gives the width of the echo of the burst just sent, or nothing if no whole echo is seen in a
/// second. Other Python threads stand still until the echo ends, but for 60 ms at most.
std::optional<Seconds> time_echo(const Value& echo_pin);

} // namespace live
