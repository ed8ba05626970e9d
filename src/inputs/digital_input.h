// The family of boards that give one digital level on one pin.
#pragma once

#include "binding/module.h"

namespace live {

/// What one member of the family calls things.
struct DigitalInputNames {
    const char* class_name;
    const char* name_in_messages;
    const char* read_operation = "read_raw_input_signal";
};

/// Gives the class.
Value define_digital_input(const Module& module, const DigitalInputNames& names);

} // namespace live
