#include "binding/number.h"

#include "binding/interpreter.h"

#include <algorithm>

namespace live {

using interpreter::object_from;

Integer::Integer(const Value& value) : View(object_from(PyNumber_Long, value.ptr())) {}

std::int64_t Integer::clamped(std::int64_t lowest, std::int64_t highest) const {
    int overflow = 0;
    const std::int64_t number = PyLong_AsLongLongAndOverflow(self.ptr(), &overflow);
    if (overflow != 0) {
        return overflow < 0 ? lowest : highest;
    }
    return std::max(lowest, std::min(number, highest));
}

double to_float(const Value& value) {
    return object_from(PyNumber_Float, value.ptr()).as<double>();
}

Integer rounded(const Value& number) {
    if (!number.is_number()) {
        throw Error(TypeError, "type " + number.type_name() + " doesn't define __round__ method");
    }
    return Integer(number.call<"__round__">());
}

double rounded(double number, int digits) {
    return Value(number).call<"__round__">(digits).as<double>();
}

double divide(double dividend, double divisor) {
    if (divisor == 0.0) {
        throw Error(ZeroDivisionError, "float division by zero");
    }
    return dividend / divisor;
}

Value floor_divide(const Value& dividend, const Value& divisor) {
    return object_from(PyNumber_FloorDivide, dividend.ptr(), divisor.ptr());
}

} // namespace live
