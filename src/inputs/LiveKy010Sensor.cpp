// The KY-010 light barrier.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveKy010Sensor, module) {
    const Value barrier = define_digital_input(
        module, {.class_name = "LiveKy010Sensor", .name_in_messages = "Ky010Sensor"});
    module.add("LIGHT_BARRIER_KY010", barrier);
}

} // namespace live
