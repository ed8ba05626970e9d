// A PIR motion sensor.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LivePirSensor, module) {
    define_digital_input(module, {.class_name = "LivePirSensor",
                                  .name_in_messages = "PirSensor",
                                  .read_operation = "read_raw_value"});
}

} // namespace live
