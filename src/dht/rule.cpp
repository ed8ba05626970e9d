#include "dht/rule.h"

#include "binding/class.h"
#include "binding/error.h"
#include "binding/text.h"

#include <algorithm>
#include <array>

namespace live::dht {

namespace {

constexpr double temperature_hysteresis = 0.3;
constexpr double humidity_hysteresis = 1.0;

struct NamedCrossing {
    const char* kind;
    Crossing crossing;
};

constexpr std::array<NamedCrossing, 4> crossings{{
    {"temp_rise", {Quantity::temperature, Direction::rising}},
    {"temp_fall", {Quantity::temperature, Direction::falling}},
    {"hum_rise", {Quantity::humidity, Direction::rising}},
    {"hum_fall", {Quantity::humidity, Direction::falling}},
}};

const char* kind_of(Crossing crossing) {
    const auto matches = [&](const NamedCrossing& each) { return each.crossing == crossing; };
    return std::find_if(crossings.begin(), crossings.end(), matches)->kind;
}

} // namespace

Direction direction_named(const std::string& word) {
    const std::string plain = lower_case(stripped(word));
    if (plain == "rising" || plain == "rise" || plain == "up" || plain == "above") {
        return Direction::rising;
    }
    if (plain == "falling" || plain == "fall" || plain == "down" || plain == "below") {
        return Direction::falling;
    }
    throw Error(ValueError, R"(direction must be "rising" or "falling")");
}

void Rule::define(const Module& module) {
    module.add("_DEFAULT_TEMP_HYST", temperature_hysteresis);
    module.add("_DEFAULT_HUM_HYST", humidity_hysteresis);
    Class<Rule>(module, "_ThresholdRule")
        .constructor(&Rule::init, {"kind", "threshold", "hysteresis", {"armed", true}})
        .define();
}

Rule Rule::create(Crossing crossing, double threshold) {
    const double hysteresis =
        crossing.quantity == Quantity::temperature ? temperature_hysteresis : humidity_hysteresis;
    return Rule(this_module().get<"_ThresholdRule">()(kind_of(crossing), threshold, hysteresis));
}

std::optional<Crossing> Rule::crossing() const {
    for (const NamedCrossing& each : crossings) {
        if (kind.get() == each.kind) {
            return each.crossing;
        }
    }
    return std::nullopt;
}

bool Rule::fires_at(double reading) const {
    return armed && ((watches(Direction::rising) && reading >= threshold) ||
                     (watches(Direction::falling) && reading <= threshold));
}

void Rule::rearm_if_outside_band(double reading) {
    if ((watches(Direction::rising) && reading <= threshold - hysteresis * 0.5) ||
        (watches(Direction::falling) && reading >= threshold + hysteresis * 0.5)) {
        armed = true;
    }
}

void Rule::init(const Arguments& given) const {
    keep(given, {"kind", "threshold", "hysteresis", "armed"});
}

bool Rule::watches(Direction direction) const {
    const std::optional<Crossing> watched = crossing();
    return watched && watched->direction == direction;
}

} // namespace live::dht
