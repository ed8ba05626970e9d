// How a Python value becomes a C++ one: as an argument, as a member or through `Value::as`.
//
//   Value              anything, untouched
//   bool               anything, by its truth
//   Integer            any real number, cut toward zero, of any size (number.h)
//   int, std::int64_t  the same, but an OverflowError where it does not fit
//   double             any real number
//   std::string        a text
//   List, Tuple, Dict  that container (containers.h)
//   another view       anything, unchecked
//   std::optional<T>   none, or what T takes
//
// What a kind does not take is refused with a TypeError. For the lenient `int(x)`, `float(x)` and
// `str(x)`, take a Value and say `Integer(x)`, `to_float(x)` or `x.str()`.
#pragma once

#include "binding/view.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace live {

namespace detail {

struct TakesAnything {
    static constexpr const char* name = "object";
    static bool accepts(const Value& /*value*/) { return true; }
};

std::int64_t narrow(const Value& number, std::int64_t lowest, std::int64_t highest);

/// A number that `int()` and `float()` take. A complex one has no single real value.
bool is_real(const Value& value);

template <class T>
concept Whole = std::integral<T> && !std::same_as<T, bool>;

template <class T>
concept AnyView = std::derived_from<T, View>;

template <class T>
concept CheckedView = AnyView<T> && requires {
    T::kind_name;
};

} // namespace detail

template <> struct Kind<Value> : detail::TakesAnything {
    static Value from(Value value) { return value; }
};

template <> struct Kind<bool> : detail::TakesAnything {
    static bool from(const Value& value) { return value.truth(); }
};

template <detail::Whole T> struct Kind<T> {
    static_assert(std::numeric_limits<T>::digits < 64, "take a std::int64_t");
    static constexpr const char* name = "int";
    static bool accepts(const Value& value) { return detail::is_real(value); }
    static T from(const Value& value) {
        using Limits = std::numeric_limits<T>;
        return static_cast<T>(detail::narrow(value, Limits::min(), Limits::max()));
    }
};

template <> struct Kind<double> {
    static constexpr const char* name = "float";
    static bool accepts(const Value& value) { return detail::is_real(value); }
    static double from(const Value& value);
};

template <> struct Kind<std::string> {
    static constexpr const char* name = "str";
    static bool accepts(const Value& value) { return value.is_text(); }
    static std::string from(const Value& value);
};

template <detail::AnyView T> struct Kind<T> : detail::TakesAnything {
    static T from(Value value) { return T(std::move(value)); }
};

template <detail::CheckedView T> struct Kind<T> {
    static constexpr const char* name = T::kind_name;
    static bool accepts(const Value& value) { return T::accepts(value); }
    static T from(Value value) { return T(std::move(value)); }
};

template <class T> struct Kind<std::optional<T>> {
    static constexpr const char* name = Kind<T>::name;
    static bool accepts(const Value& value) { return value.is_none() || Kind<T>::accepts(value); }
    static std::optional<T> from(const Value& value) {
        if (value.is_none()) {
            return std::nullopt;
        }
        return std::optional<T>(std::in_place, Kind<T>::from(value));
    }
};

} // namespace live
