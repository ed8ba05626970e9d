// The family of boards that have a comparator output for a pin and an analog output for a channel
// of the shared converter. Either may be wired, or both.
#pragma once

#include "binding/module.h"

namespace live {

/// What sets one member of the family apart.
struct ThresholdBoardModel {
    const char* class_name;
    const char* name_in_messages;
    const char* help;
    /// Follows any change of the readings.
    const char* signal;
    /// The property that tells whether the board detects.
    const char* detection;
    /// For that property's help text: "Check if ... based on".
    const char* detection_in_words;
    const char* detection_alias = nullptr;
    /// Whether the edge listener is also called after each tick that saw a change.
    bool calls_back_when_polling = false;
    bool new_period_starts_polling = true;
    const char* start_update_help = "Start periodic updates.";
    const char* polarity_help = "Determine the polarity (active-high or active-low).";
};

void define_threshold_board(const Module& module, const ThresholdBoardModel& sibling);

} // namespace live
