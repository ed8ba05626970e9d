// The KY-009 three-colour LED board.

#include "binding/import.h"
#include "outputs/output_bank.h"
#include "platform/host.h"

namespace live {

// The host's utilities and `glob` are loaded before the class is defined. Each output pairs the
// name that switches a colour with the name that tells its state.
LIVE_MODULE(LiveKy009Sensor, module) {
    host::load_utilities(module);
    require({"glob"});
    define_output_bank(module, {.class_name = "LiveKy009Sensor",
                                .name_in_messages = "Ky009Sensor",
                                .outputs = {{"turn_red_led", "is_red_on"},
                                            {"turn_green_led", "is_green_on"},
                                            {"turn_blue_led", "is_blue_on"}}});
}

} // namespace live
