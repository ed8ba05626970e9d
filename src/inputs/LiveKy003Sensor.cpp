// The KY-003 Hall switch.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveKy003Sensor, module) {
    define_digital_input(module,
                         {.class_name = "LiveKy003Sensor", .name_in_messages = "Ky003Sensor"});
}

} // namespace live
