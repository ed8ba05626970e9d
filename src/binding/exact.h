#pragma once

#include "binding/kinds.h"

#include <utility>

namespace live {

/// An argument of one built-in type itself, and of no type derived from it: `Exact<std::string>`.
template <class T> struct Exact : T {
    explicit Exact(T value) : T(std::move(value)) {}
};

template <class T> struct Kind<Exact<T>> {
    static constexpr const char* name = Kind<T>::name;
    static bool accepts(const Value& value) {
        return Kind<T>::accepts(value) && std::string_view(Py_TYPE(value.ptr())->tp_name) == name;
    }
    static Exact<T> from(const Value& value) { return Exact<T>(Kind<T>::from(value)); }
};

using ExactText = Exact<std::string>;

} // namespace live
