#include "binding/text.h"

#include "binding/exit_gate.h"
#include "binding/interpreter.h"

namespace live {

using interpreter::object_from;
using interpreter::result_of;

std::string formatted(const Value& value, std::string_view format_spec) {
    return object_from(PyObject_Format, value.ptr(), Value(format_spec).ptr()).str();
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (const char character : text) {
        if (character == separator) {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    return parts;
}

std::string slice(const std::string& text, std::int64_t start, std::int64_t end) {
    return Value(text)[object_from(PySlice_New, Value(start).ptr(), Value(end).ptr(), nullptr)]
        .str();
}

std::string upper_case(const Value& text) {
    return text.call<"upper">().str();
}

std::string lower_case(const Value& text) {
    return text.call<"lower">().str();
}

std::string stripped(const Value& text) {
    return text.call<"strip">().str();
}

std::u32string code_points(const std::string& text) {
    const Value decoded(text);
    std::u32string characters;
    for (Py_ssize_t i = 0; i < PyUnicode_GET_LENGTH(decoded.ptr()); ++i) {
        characters += static_cast<char32_t>(PyUnicode_ReadChar(decoded.ptr(), i));
    }
    return characters;
}

void print(std::string_view line) {
    PyObject* output = PySys_GetObject("stdout");
    const exit_gate::Pass pass;
    if (!pass || output == nullptr || output == Py_None) {
        return;
    }
    // One write, so that the lines of two threads do not mix.
    result_of(PyFile_WriteObject, Value(concat(line, "\n")).ptr(), Value::borrow(output).ptr(),
              Py_PRINT_RAW);
}

} // namespace live
