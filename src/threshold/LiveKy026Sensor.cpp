// The KY-026 flame sensor board.

#include "threshold/threshold_board.h"

namespace live {

constexpr const char* help = R"(
    KY-026 Flame Sensor
    - Digital mode: GPIO pin goes HIGH/LOW when flame is detected above threshold.
    - Analog mode: ADS1115 ADC provides proportional flame intensity voltage.
    - Both modes can be used simultaneously if both digital_pin and analog channel are configured.

    Provides PyQt signals for flame detection updates.
    )";

LIVE_MODULE(LiveKy026Sensor, module) {
    // The alias adds a second property, is_temp_in_range, which reads is_flame_detected through
    // the Python object, so an override of is_flame_detected governs both. It answers about the
    // flame in spite of its name. Designated initialisers must keep the order in which
    // ThresholdBoardModel declares its fields, so a new entry cannot simply go last.
    define_threshold_board(module, {.class_name = "LiveKy026Sensor",
                                    .name_in_messages = "KY-026",
                                    .help = help,
                                    .signal = "flameUpdated",
                                    .detection = "is_flame_detected",
                                    .detection_in_words = "flame is detected",
                                    .detection_alias = "is_temp_in_range",
                                    .calls_back_when_polling = true});
}

} // namespace live
