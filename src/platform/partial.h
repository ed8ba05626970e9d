#pragma once

#include "binding/import.h"

namespace live {

/// `functools.partial`: `callable`, with its first argument already given.
inline Value partial(const Value& callable, const Value& first_argument) {
    static constinit Import functools{"functools"};
    return functools.call<"partial">(callable, first_argument);
}

} // namespace live
