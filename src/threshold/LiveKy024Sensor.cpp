// The KY-024 linear Hall sensor board.

#include "threshold/threshold_board.h"

namespace live {

constexpr const char* help = R"(
    KY-024 Linear Magnetic Hall Sensor
    - Digital mode: GPIO pin goes HIGH/LOW when magnetic field exceeds threshold.
    - Analog mode: ADS1115 ADC provides proportional magnetic field voltage.
    - Both modes can be used simultaneously if both digital_pin and analog channel are configured.

    Provides PyQt signals for hall sensor updates.
    )";

LIVE_MODULE(LiveKy024Sensor, module) {
    // With calls_back_when_polling set, the callback given to add_event_listener is also stored
    // for the ticks, so it is used even on a board with only an analog channel. With a wired pin,
    // one change of level can call it twice: at the edge, and at the tick that next sees it.
    define_threshold_board(module, {.class_name = "LiveKy024Sensor",
                                    .name_in_messages = "KY-024",
                                    .help = help,
                                    .signal = "hallUpdated",
                                    .detection = "is_magnet_detected",
                                    .detection_in_words = "magnet is detected",
                                    .calls_back_when_polling = true});
}

} // namespace live
