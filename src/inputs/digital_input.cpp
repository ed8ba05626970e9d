#include "inputs/digital_input.h"

#include "binding/error_line.h"
#include "events/edge_fan_out.h"

namespace live {
namespace {

auto constructor_of(const char* board) {
    return [board](EdgeFanOut input, const Value& pin, const Value& pull) {
        with_error_line(concat("Error while initializing ", board),
                        [&] { input.set_up(pin, pull); });
    };
}

} // namespace

Value define_digital_input(const Module& module, const DigitalInputNames& names) {
    gpio::load(module);
    gpio::select_bcm_unless_set();

    return Class<EdgeFanOut>(module, names.class_name)
        .constructor(constructor_of(names.name_in_messages), {"pin_number", "pull_up_down"})
        .with(EdgeFanOut::operations(names.read_operation, names.name_in_messages))
        .define();
}

} // namespace live
