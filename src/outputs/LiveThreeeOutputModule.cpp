// Three on/off outputs. Projects load this module with three e's, and its class with two.

#include "binding/import.h"
#include "outputs/output_bank.h"
#include "platform/host.h"

namespace live {

LIVE_MODULE(LiveThreeeOutputModule, module) {
    host::load_utilities(module);
    require({"glob"});
    define_output_bank(module, {.class_name = "LiveThreeOutputModule",
                                .name_in_messages = "ThreeOutputModule",
                                .outputs = {{"turn_output_one", "is_output_one_on"},
                                            {"turn_output_two", "is_output_two_on"},
                                            {"turn_output_three", "is_output_three_on"}}});
}

} // namespace live
