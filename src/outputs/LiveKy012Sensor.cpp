// The KY-012 active buzzer board.

#include "binding/import.h"
#include "outputs/on_off_board.h"

namespace live {

// Supplies the class name, three error messages and a default pause of 2 seconds to the shared
// board code. `time` is required first, so without it no class is defined.
LIVE_MODULE(LiveKy012Sensor, module) {
    require({"time"});
    define_on_off_board(module, {.class_name = "LiveKy012Sensor",
                                 .set_up_error = "Error while initializing a sensor Ky012Sensor",
                                 .turn_on_error = "Error while turning red on Ky012Sensor",
                                 .turn_off_error = "Error while turning red off Ky012Sensor",
                                 .default_pause_seconds = 2});
}

} // namespace live
