// Qt's clocks.
#pragma once

#include "binding/view.h"

#include <chrono>
#include <cstdint>

namespace live::qt {

/// The wall clock, counted from the start of 1970 in UTC.
std::int64_t milliseconds_since_epoch();

/// A QElapsedTimer: a stopwatch on the monotonic clock.
class ElapsedTimer : public View {
public:
    using View::View;
    /// Not yet started.
    static ElapsedTimer create();

    /// Starts anew if it was running.
    void start() const;
    /// Whether more than `limit` has passed since the start.
    bool has_expired(std::chrono::milliseconds limit) const;
};

} // namespace live::qt
