// The KY-004 push button.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveKy004Sensor, module) {
    define_digital_input(module,
                         {.class_name = "LiveKy004Sensor", .name_in_messages = "Ky004Sensor"});
}

} // namespace live
