#pragma once

#include "binding/kinds.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace live {

/// One entry of a parameter list, written as in Python:
///
///     {"pin", {"frequency", 1000}, "*", {"parent", none}, "**options"}
///
/// Parameters after "*" are given by name only, and "**options" gathers all other names in a Dict.
struct Parameter {
    Parameter(const char* name);
    Parameter(const char* name, Value default_value);

    std::string name;
    std::optional<Value> default_value;
};

using Parameters = std::vector<Parameter>;

/// Matches the arguments of a call to a function's parameters, as Python does.
class Signature {
public:
    Signature(std::string function_name, Parameters parameters);

    const std::string& function_name() const { return function_name_; }
    const Parameters& parameters() const { return parameters_; }

    /// Whether `count` positional arguments are the whole call, with nothing to look up.
    bool is_filled_by(std::size_t count) const {
        return count == positional_ && count == parameters_.size();
    }

    /// One value for each parameter, or the TypeError that Python has for such a call.
    std::vector<Value> bind(std::span<PyObject* const> positional, PyObject* keywords) const;

    /// The `inspect.Signature`.
    Value describe() const;

private:
    using Slots = std::vector<std::optional<Value>>;

    std::size_t named_count() const { return parameters_.size() - (gathers_names_ ? 1 : 0); }
    void bind_keyword(Slots& slots, const Value& keyword, const Value& value) const;
    void fill_defaults(Slots& slots, std::size_t first, std::size_t end, const char* kind) const;
    [[noreturn]] void refuse_surplus(std::size_t given) const;
    [[noreturn]] void refuse(std::string_view complaint) const;

    std::string function_name_;
    Parameters parameters_;
    std::size_t positional_ = 0;
    bool gathers_names_ = false;
};

/// The arguments of one call. A constructor with too many to spell out takes these whole, as its
/// last parameter, and picks them by name.
class Arguments {
public:
    Arguments(const Signature& signature, PyObject* const* values)
        : signature_(signature), values_(values) {}

    Value operator[](std::string_view name) const;

    template <class T> T at(std::size_t index) const {
        Value value = Value::borrow(values_[index]);
        if (!Kind<T>::accepts(value)) {
            refuse(index, Kind<T>::name);
        }
        return Kind<T>::from(std::move(value));
    }

private:
    [[noreturn]] void refuse(std::size_t index, const char* expected) const;

    const Signature& signature_;
    PyObject* const* values_;
};

/// A parameter that is converted only when the function asks for it, and so after all the others.
template <class T> class Deferred {
public:
    Deferred(const Arguments& arguments, std::size_t index)
        : arguments_(arguments), index_(index) {}

    T get() const { return arguments_.at<T>(index_); }

private:
    const Arguments& arguments_;
    std::size_t index_;
};

} // namespace live
