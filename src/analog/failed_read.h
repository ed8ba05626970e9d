#pragma once

#include "binding/error.h"

namespace live {

/// What the sensors of this folder give in place of a reading.
inline constexpr int failed_read = -1;

/// The result of `read`, or `failed_read`: callers count on a number, whatever went wrong.
template <class Read> Value read_or_fail(const Read& read) {
    try {
        return read();
    } catch (const Raised&) {
        return failed_read;
    }
}

} // namespace live
