// The KY-017 tilt switch.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveKy017Sensor, module) {
    define_digital_input(module,
                         {.class_name = "LiveKy017Sensor", .name_in_messages = "Ky017Sensor"});
}

} // namespace live
