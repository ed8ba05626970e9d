#pragma once

#include <pybind11/pytypes.h>

#include <cstddef>

namespace live {

/// A Python name as a template argument: the "pin" of `Member<int, "pin">`.
struct Name {
    static constexpr std::size_t capacity = 48;

    template <std::size_t size> constexpr Name(const char (&literal)[size]) {
        static_assert(size <= capacity);
        for (std::size_t i = 0; i < size; ++i) {
            text[i] = literal[i];
        }
    }

    char text[capacity]{};
};

namespace detail {

pybind11::handle intern(const char* text);

/// The Python text of a name: made on first use, under the GIL, and never freed.
template <Name name> pybind11::handle interned() {
    static pybind11::handle text;
    if (!text) {
        text = intern(name.text);
    }
    return text;
}

} // namespace detail
} // namespace live
