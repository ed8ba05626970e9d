// The KY-034 flashing LED board.

#include "outputs/on_off_board.h"

namespace live {

LIVE_MODULE(LiveKy034Sensor, module) {
    // The low first level makes set-up drive the pin low at once. With no default pause, turn_on
    // and turn_off take no argument and do not wait.
    define_on_off_board(module, {.class_name = "LiveKy034Sensor",
                                 .set_up_error = "Error while initializing a sensor Ky034Sensor",
                                 .turn_on_error = "Error while turning on Ky034Sensor",
                                 .turn_off_error = "Error while turning off Ky034Sensor",
                                 .first_level = gpio::Level::low});
}

} // namespace live
