// The KY-029 two-colour LED board.

#include "outputs/output_bank.h"
#include "platform/host.h"

namespace live {

// The first output takes the colour red and the second green, so the constructor asks for
// red_pin_number and then green_pin_number.
LIVE_MODULE(LiveKy029Sensor, module) {
    host::load_utilities(module);
    define_output_bank(
        module, {.class_name = "LiveKy029Sensor",
                 .name_in_messages = "Ky029Sensor",
                 .outputs = {{"turn_red_led", "is_red_on"}, {"turn_green_led", "is_green_on"}}});
}

} // namespace live
