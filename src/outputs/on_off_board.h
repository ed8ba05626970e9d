// The family of boards on one output pin, with a `turn_on` and a `turn_off`.
#pragma once

#include "binding/module.h"
#include "platform/gpio.h"

#include <optional>

namespace live {

/// What sets one member of the family apart.
struct OnOffBoardTraits {
    const char* class_name;
    const char* set_up_error;
    const char* turn_on_error;
    const char* turn_off_error;
    /// Without one, the pin starts at the level that it last had as an output.
    std::optional<gpio::Level> first_level = std::nullopt;
    /// With one, switching takes a `sleep_time` and holds its caller for that long.
    std::optional<int> default_pause_seconds = std::nullopt;
};

void define_on_off_board(const Module& module, const OnOffBoardTraits& traits);

} // namespace live
