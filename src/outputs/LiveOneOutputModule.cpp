// One on/off output.

#include "outputs/output_bank.h"
#include "platform/host.h"

namespace live {

LIVE_MODULE(LiveOneOutputModule, module) {
    host::load_utilities(module);
    // The one output takes the first colour, so its constructor parameter is red_pin_number and
    // its state is kept in red_state.
    define_output_bank(module, {.class_name = "LiveOneOutputModule",
                                .name_in_messages = "OneOutputModule",
                                .outputs = {{"turn_output_one", "is_output_one_on"}}});
}

} // namespace live
