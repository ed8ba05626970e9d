// Two on/off outputs.

#include "outputs/output_bank.h"
#include "platform/host.h"

namespace live {

LIVE_MODULE(LiveTwoOutputModule, module) {
    host::load_utilities(module);
    // The first output uses red_pin_number and red_state, the second green_pin_number and
    // green_state, although the operations are named one and two.
    define_output_bank(module, {.class_name = "LiveTwoOutputModule",
                                .name_in_messages = "TwoOutputModule",
                                .outputs = {{"turn_output_one", "is_output_one_on"},
                                            {"turn_output_two", "is_output_two_on"}}});
}

} // namespace live
