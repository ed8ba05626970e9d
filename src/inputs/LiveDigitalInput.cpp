// Any digital level on one pin.

#include "inputs/digital_input.h"

namespace live {

LIVE_MODULE(LiveDigitalInput, module) {
    define_digital_input(
        module, {.class_name = "LiveDigitalInput", .name_in_messages = "DigitalInputSensor"});
}

} // namespace live
