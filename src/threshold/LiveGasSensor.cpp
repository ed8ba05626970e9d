// An MQ-series gas sensor board.

#include "threshold/threshold_board.h"

namespace live {

constexpr const char* help = R"(
    MQ-series gas sensor supporting:
    - Digital mode: GPIO pin for threshold detection
    - Analog mode: ADS1115 ADC for voltage readings
    - Both modes can be used simultaneously if both digital_pin and analog channel are configured.

    Provides PyQt signals for gas detection updates.
    )";

LIVE_MODULE(LiveGasSensor, module) {
    // Both polling switches keep their defaults here: set_update_time starts the timer, and a
    // callback given to add_event_listener goes only to the pin's edge detection. A board with
    // just an analog channel therefore prints a warning there, and its changes reach the host
    // through signals.
    define_threshold_board(module, {.class_name = "LiveGasSensor",
                                    .name_in_messages = "Gas",
                                    .help = help,
                                    .signal = "gasUpdated",
                                    .detection = "is_gas_detected",
                                    .detection_in_words = "gas is detected"});
}

} // namespace live
