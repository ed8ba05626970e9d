#pragma once

#include "binding/error.h"

namespace live {

/// What the simple sensors give in place of a reading.
inline constexpr int failed_read = -1;

/// The result of `read`, or `failed_read`. Callers count on a number whatever went wrong, so unless
/// `Caught` is `Error`, even Ctrl-C ends here.
template <class Caught = Raised, class Read> Value read_or_fail(const Read& read) {
    try {
        return read();
    } catch (const Caught&) {
        return failed_read;
    }
}

} // namespace live
