#pragma once

#include "binding/member.h"
#include "binding/signature.h"
#include "lcd/transport.h"

#include <cstdint>
#include <vector>

namespace live::lcd {

/// A display's lines on GPIO pins.
class ParallelPort final : public View, public Transport {
public:
    using View::View;

    /// Records the pins among the constructor's arguments, if there are any, and touches none.
    void configure(const Arguments& given);

    void acquire() override;
    void abandon() override { release(); }
    /// The last display to go cleans up every pin of the process. Prints its failures.
    void release() override;
    void reset() const override;
    void write_nibble(std::uint8_t nibble, Register target) const override;

private:
    /// Pin 0 counts as not wired, too.
    bool has_rw() const { return rw->truth(); }
    std::vector<Value> data_pins() const { return {d4, d5, d6, d7}; }
    std::vector<Value> all_pins() const;

    Member<bool, "_gpio_setup_done"> acquired{self};
    Member<Value, "rs"> rs{self};
    Member<Value, "en"> en{self};
    Member<Value, "d4"> d4{self};
    Member<Value, "d5"> d5{self};
    Member<Value, "d6"> d6{self};
    Member<Value, "d7"> d7{self};
    Member<Value, "rw"> rw{self};
};

} // namespace live::lcd
