#pragma once

#include "binding/member.h"

#include <optional>

namespace live {

/// A second view of a threshold board: the pin of its comparator output, if it has one.
class Comparator : public View {
public:
    using View::View;

    bool is_wired() const { return !pin.get().is_none(); }
    void set_up();

    /// 1 at the active level, otherwise 0. A failure is printed, and gives nothing.
    std::optional<int> reading();

    /// Works once. Where the host named no polarity, it watches the idle pin for 0.3 s.
    void resolve_polarity();

    /// Replaces the pin's edge detection. A refusal is printed if a callback is lost by it.
    void watch_edges(const Value& edge_word, const Value& bounce_time_ms, const Value& callback);
    void stop_watching();

    void release();

    Member<Value, "digital_pin"> pin{self};
    Member<std::optional<bool>, "_digital_polarity"> active_low{self};
    Member<Value, "_digital_setting"> asked_active_low{self};
    Member<bool, "_event_registered"> watching{self};

private:
    bool idles_high() const;
};

} // namespace live
