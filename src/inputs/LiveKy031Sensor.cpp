// The KY-031 knock sensor.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveKy031Sensor, module) {
    define_digital_input(module,
                         {.class_name = "LiveKy031Sensor", .name_in_messages = "Ky031Sensor"});
}

} // namespace live
