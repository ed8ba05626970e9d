// The KY-028 thermistor board.

#include "threshold/threshold_board.h"

namespace live {

constexpr const char* help = R"(
    KY-028 Thermistor Temperature Sensor
    - Digital mode: GPIO pin goes HIGH/LOW when temperature crosses threshold.
    - Analog mode: ADS1115 ADC provides proportional temperature voltage.
    - Both modes can be used simultaneously if both digital_pin and analog channel are configured.

    Provides PyQt signals for temperature detection updates.
    )";

// Replaces the default help of start_update, which does not explain the argument. The method
// matters more on this board, since setting a period does not start the timer.
constexpr const char* start_update_help = R"(
        Start periodic updates.

        Args:
            interval_ms (int, optional): New update interval in milliseconds.
                If None, use the previously set interval.
        )";

constexpr const char* polarity_help =
    "Determine the polarity (active-high or active-low) of the digital pin.";

LIVE_MODULE(LiveKy028Sensor, module) {
    // With new_period_starts_polling false, set_update_time(500) on an idle board only stores 500,
    // and the host must call start_update to begin; on a running board it restarts the timer.
    // Polling callbacks are switched on as well, so a change seen by a tick calls the listener
    // even where no pin is wired.
    define_threshold_board(module, {.class_name = "LiveKy028Sensor",
                                    .name_in_messages = "KY-028",
                                    .help = help,
                                    .signal = "tempUpdated",
                                    .detection = "is_temp_in_range",
                                    .detection_in_words = "temperature is in range",
                                    .calls_back_when_polling = true,
                                    .new_period_starts_polling = false,
                                    .start_update_help = start_update_help,
                                    .polarity_help = polarity_help});
}

} // namespace live
