// `_ThresholdRule`: turns a run of readings into one event for each crossing of a threshold.
#pragma once

#include "binding/member.h"
#include "binding/module.h"

#include <optional>
#include <string>

namespace live::dht {

enum class Quantity { temperature, humidity };
enum class Direction { rising, falling };

/// Takes "rising", "up", " Above " and their like. Throws a ValueError for any other word.
Direction direction_named(const std::string& word);

/// What a rule watches for.
struct Crossing {
    Quantity quantity;
    Direction direction;

    bool operator==(const Crossing&) const = default;
};

class Rule : public View {
public:
    using View::View;
    static void define(const Module& module);
    /// An armed rule, with the usual hysteresis of its quantity.
    static Rule create(Crossing crossing, double threshold);

    /// Nothing for a rule of an unknown kind, which never fires.
    std::optional<Crossing> crossing() const;

    bool fires_at(double reading) const;
    /// Arms the rule once the reading is back by half the hysteresis or more.
    void rearm_if_outside_band(double reading);

    Member<Value, "kind"> kind{self};
    Member<double, "threshold"> threshold{self};
    Member<double, "hysteresis"> hysteresis{self};
    Member<bool, "armed"> armed{self};

private:
    void init(const Arguments& given) const;
    bool watches(Direction direction) const;
};

} // namespace live::dht
