// The KY-037 microphone board.

#include "threshold/threshold_board.h"

namespace live {

constexpr const char* help = R"(
    KY-037 High Sensitivity Microphone Sound Detection Sensor
    - Digital mode: GPIO pin goes HIGH/LOW when sound intensity crosses threshold.
    - Analog mode: ADS1115 ADC provides proportional sound intensity voltage.
    - Both modes can be used simultaneously if both digital_pin and analog channel are configured.

    Provides PyQt signals for sound detection updates.
    )";

LIVE_MODULE(LiveKy037Sensor, module) {
    // Detection follows the pin alone when one is wired. Otherwise is_sound_detected compares the
    // voltage with the threshold, and is false while no threshold is set. The polling switches are
    // left at their defaults, so ticks emit signals but do not call the edge listener.
    define_threshold_board(module, {.class_name = "LiveKy037Sensor",
                                    .name_in_messages = "KY-037",
                                    .help = help,
                                    .signal = "soundUpdated",
                                    .detection = "is_sound_detected",
                                    .detection_in_words = "sound is detected"});
}

} // namespace live
