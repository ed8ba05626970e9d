/*
 * Converts Python numbers and texts to C++ values, raising Python's errors where that fails.
 */
#include "binding/kinds.h"

#include "binding/interpreter.h"

namespace live {

using interpreter::object_from;
using interpreter::result_of;

std::int64_t detail::narrow(const Value& number, std::int64_t lowest, std::int64_t highest) {
    const Value whole = object_from(PyNumber_Long, number.ptr());
    int overflow = 0;
    const std::int64_t result = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    // On overflow the result is -1, which may lie within the limits, so the flag is tested too.
    if (overflow != 0 || result < lowest || result > highest) {
        throw Error(OverflowError, "int too large to convert");
    }
    return result;
}

bool detail::is_real(const Value& value) {
    return value.is_number() && !PyComplex_Check(value.ptr());
}

double Kind<double>::from(const Value& value) {
    return result_of(PyFloat_AsDouble, value.ptr());
}

std::string Kind<std::string>::from(const Value& value) {
    // With surrogatepass, lone surrogates are encoded instead of raising an error.
    const Value bytes =
        object_from(PyUnicode_AsEncodedString, value.ptr(), "utf-8", "surrogatepass");
    // The explicit size keeps null characters inside the text.
    return {PyBytes_AS_STRING(bytes.ptr()),
            static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr()))};
}

} // namespace live
