// The family of plain on/off outputs: up to three pins, each switched on its own.
#pragma once

#include "binding/module.h"

#include <vector>

namespace live {

/// What one member of the family calls things.
struct OutputBankNames {
    struct Output {
        const char* switch_operation;
        const char* read_operation;
    };

    const char* class_name;
    const char* name_in_messages;
    std::vector<Output> outputs; // red, then green, then blue
};

void define_output_bank(const Module& module, const OutputBankNames& names);

} // namespace live
