#pragma once

#include "binding/value.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace live {

/// The text forms of `parts`, joined: `concat("Relay on GPIO ", pin, " is closed.")`.
/// Numbers, truth values, none and errors read as Python's `str` gives them.
template <class... Parts> std::string concat(const Parts&... parts) {
    std::string text;
    const auto append = [&text]<class Part>(const Part& part) {
        if constexpr (std::convertible_to<const Part&, std::string_view>) {
            text += std::string_view(part);
        } else {
            text += Value(part).str();
        }
    };
    (append(parts), ...);
    return text;
}

/// Python's `format(value, format_spec)`: `formatted(volts, ".2f")`.
std::string formatted(const Value& value, std::string_view format_spec);

/// `text.split(separator)`: at least one part, and empty parts count.
std::vector<std::string> split(std::string_view text, char separator);

/// `text[start:end]`, which counts characters and not bytes.
std::string slice(const std::string& text, std::int64_t start, std::int64_t end);

/// `text.upper()`, `text.lower()` and `text.strip()`, which know all of Unicode.
/// What has no such operation is refused with an AttributeError.
std::string upper_case(const Value& text);
std::string lower_case(const Value& text);
std::string stripped(const Value& text);

/// The characters of a text, as Python counts them.
std::u32string code_points(const std::string& text);

/// Writes one line to `sys.stdout`.
void print(std::string_view line = "");

} // namespace live
