#pragma once

#include "binding/error.h"
#include "binding/text.h"

#include <string_view>

namespace live {

/// How the simple components report a failure: the message, a blank and the error's text.
inline void print_error_line(std::string_view message, const Error& error) {
    print(concat(message, " ", error));
}

/// Runs `steps` up to their first ordinary error, which is printed and goes no further.
template <class Steps> void with_error_line(std::string_view message, const Steps& steps) {
    try {
        steps();
    } catch (const Error& error) {
        print_error_line(message, error);
    }
}

} // namespace live
