// Python's arithmetic, where the host can tell it from that of C++.
#pragma once

#include "binding/kinds.h"

#include <cstdint>

namespace live {

/// A Python integer, of any size. As an argument it takes any real number but no text.
class Integer : public View {
public:
    /// `int(value)`: cuts a fraction toward zero, parses a text, refuses NaN and infinity.
    explicit Integer(const Value& value);

    /// Throws OverflowError where the number does not fit.
    template <class Whole> Whole to() const { return self.as<Whole>(); }

    std::int64_t clamped(std::int64_t lowest, std::int64_t highest) const;
    /// `max(lowest, self)`, still of any size.
    Integer at_least(std::int64_t lowest) const { return self < lowest ? Integer(lowest) : *this; }

    static constexpr const char* kind_name = "int";
    static bool accepts(const Value& value) { return detail::is_real(value); }
};

/// `float(value)`: also parses a text.
double to_float(const Value& value);

/// `round(number)`: halves go to the even side.
Integer rounded(const Value& number);

/// `round(number, digits)`, on the number's exact value.
double rounded(double number, int digits);

/// `dividend / divisor`, with a ZeroDivisionError in place of infinity or NaN.
double divide(double dividend, double divisor);

/// `dividend // divisor`
Value floor_divide(const Value& dividend, const Value& divisor);

} // namespace live
