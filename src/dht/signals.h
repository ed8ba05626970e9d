// The signals that the worker emits and the component repeats, and the values that they carry.
#pragma once

#include "binding/number.h"
#include "platform/qt/object.h"

#include <optional>
#include <string>

namespace live::dht {

inline constexpr const char* temperature_key = "temperature_c";
inline constexpr const char* humidity_key = "humidity";
inline constexpr const char* timestamp_key = "timestamp_ms";

/// A value as the host is given it.
inline std::optional<double> to_hundredths(std::optional<double> value) {
    return value ? std::optional(rounded(*value, 2)) : std::nullopt;
}

struct Signals {
    template <class Self> static void declare(Class<Self>& declared) {
        for (const char* name :
             {"newData", "tempRise", "tempFall", "humidityRise", "humidityFall"}) {
            declared.attribute(name, qt::signal<Dict>());
        }
        declared.attribute("error", qt::signal<std::string>());
    }

    explicit Signals(const Value& owner)
        : new_data(owner), temperature_rise(owner), temperature_fall(owner), humidity_rise(owner),
          humidity_fall(owner), error(owner) {}

    void relay_to(const Signals& others) const {
        new_data.connect(others.new_data);
        temperature_rise.connect(others.temperature_rise);
        temperature_fall.connect(others.temperature_fall);
        humidity_rise.connect(others.humidity_rise);
        humidity_fall.connect(others.humidity_fall);
        error.connect(others.error);
    }

    qt::Signal<"newData", Dict> new_data;
    qt::Signal<"tempRise", Dict> temperature_rise;
    qt::Signal<"tempFall", Dict> temperature_fall;
    qt::Signal<"humidityRise", Dict> humidity_rise;
    qt::Signal<"humidityFall", Dict> humidity_fall;
    qt::Signal<"error", std::string> error;
};

} // namespace live::dht
