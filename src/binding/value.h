#pragma once

#include "binding/name.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace live {

struct None {};
inline constexpr None none;

struct Argument;
class Iterator;
template <class T> struct Kind;

/// Anything that stands for a Python object: a view, a member, a caught error.
template <class T>
concept HasObject = requires(const T& holder) {
    holder.object();
};

/// A reference to any Python object. Its operations mean what they mean in Python, need the GIL,
/// and throw Python's errors (error.h).
///
/// pybind11 counts the reference, but its accessors stay out of reach: they enter the interpreter
/// without the guard that lets a thread survive the process's exit (interpreter.h).
class Value {
public:
    Value() : Value(borrow(Py_None)) {}
    Value(None) : Value() {}
    template <std::integral Whole> Value(Whole number) : Value(from_whole(number)) {}
    template <std::floating_point Real> Value(Real number) : Value(from_double(number)) {}
    /// Texts are UTF-8 in C++. Lone surrogates survive the way there and back.
    Value(std::string_view text);
    Value(const char* text);
    Value(const std::string& text);
    template <class T>
    Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value()) {}
    template <HasObject Holder> Value(const Holder& holder) : Value(holder.object()) {}

    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(Value other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Value() {
        if (object_ && object_.ref_count() == 1) {
            free_object(release());
        }
    }

    /// Converts to a C++ type by the rules of kinds.h.
    template <class T> T as() const {
        if (!Kind<T>::accepts(*this)) {
            refuse(Kind<T>::name);
        }
        return Kind<T>::from(*this);
    }

    bool is(const Value& other) const { return ptr() == other.ptr(); }
    bool is_none() const { return ptr() == Py_None; }
    bool is_text() const;
    bool is_number() const;
    /// An `int`, or a subclass of it such as `bool`.
    bool is_int() const;
    /// A `float`, or a subclass of it.
    bool is_float() const;
    bool is_instance(const Value& type) const;
    bool is_callable() const;
    bool truth() const;
    Value type() const;
    std::string type_name() const;
    std::string str() const;

    // Attributes. The template forms intern their name once; the others are for computed names.
    template <Name name> Value get() const { return get_attribute(detail::interned<name>()); }
    template <Name name> void set(const Value& value) const {
        set_attribute(detail::interned<name>(), value);
    }
    template <Name name> bool has() const { return has_attribute(detail::interned<name>()); }
    Value get(const Value& name) const { return get_attribute(name.ptr()); }
    void set(const Value& name, const Value& value) const { set_attribute(name.ptr(), value); }
    bool has(const Value& name) const { return has_attribute(name.ptr()); }

    // Calls. Arguments by name come last: `layer.call<"setup">(pin, named<"initial">(level))`.
    template <class... Given> Value operator()(const Given&... arguments) const;
    template <Name name, class... Given> Value call(const Given&... arguments) const;
    /// `self(*positional, **keywords)`
    Value apply(const Value& positional, const Value& keywords = none) const;

    // Items.
    Value operator[](const Value& key) const;
    void set_item(const Value& key, const Value& value) const;
    void erase_item(const Value& key) const;
    bool contains(const Value& item) const;
    std::int64_t size() const;
    /// Python's own iteration, so a list may change while it is walked.
    Iterator begin() const;
    static None end() { return none; }

    // Hidden friends: they are found only where an operand already is a Value.
    friend bool operator==(const Value& a, const Value& b) { return a.compare(b, Py_EQ); }
    friend bool operator!=(const Value& a, const Value& b) { return a.compare(b, Py_NE); }
    friend bool operator<(const Value& a, const Value& b) { return a.compare(b, Py_LT); }
    friend bool operator<=(const Value& a, const Value& b) { return a.compare(b, Py_LE); }
    friend bool operator>(const Value& a, const Value& b) { return a.compare(b, Py_GT); }
    friend bool operator>=(const Value& a, const Value& b) { return a.compare(b, Py_GE); }
    friend Value operator+(const Value& a, const Value& b) { return a.combine(b, PyNumber_Add); }
    friend Value operator-(const Value& a, const Value& b) {
        return a.combine(b, PyNumber_Subtract);
    }
    friend Value operator*(const Value& a, const Value& b) {
        return a.combine(b, PyNumber_Multiply);
    }
    friend Value operator/(const Value& a, const Value& b) {
        return a.combine(b, PyNumber_TrueDivide);
    }
    friend Value operator%(const Value& a, const Value& b) {
        return a.combine(b, PyNumber_Remainder);
    }
    friend Value operator|(const Value& a, const Value& b) { return a.combine(b, PyNumber_Or); }
    friend Value operator&(const Value& a, const Value& b) { return a.combine(b, PyNumber_And); }

    // For the binding itself.
    static Value borrow(pybind11::handle object) {
        return Value(pybind11::reinterpret_borrow<pybind11::object>(object));
    }
    static Value steal(pybind11::handle object) {
        return Value(pybind11::reinterpret_steal<pybind11::object>(object));
    }
    PyObject* ptr() const { return object_.ptr(); }
    PyObject* release() { return object_.release().ptr(); }

    /// Lets go of an object that only the main thread may destroy, such as Qt's application. If
    /// this is the last reference, because its owner let go meanwhile, the main thread drops it.
    void release_on_main_thread() &&;

private:
    explicit Value(pybind11::object&& object) : object_(std::move(object)) {}

    template <class Whole> static Value from_whole(Whole number) {
        static_assert(!std::same_as<Whole, char>, "a char is neither a number nor a text");
        if constexpr (std::same_as<Whole, bool>) {
            return borrow(number ? Py_True : Py_False);
        } else if constexpr (std::signed_integral<Whole>) {
            return from_signed(number);
        } else {
            return from_unsigned(number);
        }
    }
    static Value from_signed(std::int64_t number);
    static Value from_unsigned(std::uint64_t number);
    static Value from_double(double number);

    static void free_object(PyObject* object);
    [[noreturn]] void refuse(const char* expected) const;
    Value get_attribute(pybind11::handle name) const;
    void set_attribute(pybind11::handle name, const Value& value) const;
    bool has_attribute(pybind11::handle name) const;
    // A stack starts with the receiver, or with a slot that the callee may use for one.
    Value call_self(PyObject** stack, std::size_t positional, PyObject* keywords = nullptr) const;
    static Value call_method(pybind11::handle name, PyObject** stack, std::size_t positional,
                             PyObject* keywords = nullptr);
    Value call_self(std::initializer_list<Argument> arguments) const;
    Value call_method(pybind11::handle name, std::initializer_list<Argument> arguments) const;
    bool compare(const Value& other, int comparison) const;
    Value combine(const Value& other, binaryfunc operation) const;

    pybind11::object object_;
};

/// One argument of a call that gives some by name.
struct Argument {
    static constexpr std::size_t most_in_a_call = 16;

    template <class T> explicit Argument(const T& given) : value(given) {}

    Value value;
    pybind11::handle keyword;
};

template <Name keyword> Argument named(const Value& value) {
    Argument argument(value);
    argument.keyword = detail::interned<keyword>();
    return argument;
}

namespace detail {

template <class... Given> constexpr bool any_named = (std::same_as<Given, Argument> || ...);

/// The result lasts as long as the expression that may have made a temporary Value for it.
inline PyObject* pointer_to(const Value& value) {
    return value.ptr();
}

} // namespace detail

template <class... Given> Value Value::operator()(const Given&... arguments) const {
    constexpr std::size_t count = sizeof...(arguments);
    if constexpr (detail::any_named<Given...>) {
        static_assert(count <= Argument::most_in_a_call);
        return call_self({Argument(arguments)...});
    } else {
        using Stack = std::array<PyObject*, count + 1>;
        return call_self(Stack{nullptr, detail::pointer_to(arguments)...}.data(), count);
    }
}

template <Name name, class... Given> Value Value::call(const Given&... arguments) const {
    constexpr std::size_t count = sizeof...(arguments);
    const pybind11::handle method = detail::interned<name>();
    if constexpr (detail::any_named<Given...>) {
        static_assert(count <= Argument::most_in_a_call);
        return call_method(method, {Argument(arguments)...});
    } else {
        using Stack = std::array<PyObject*, count + 1>;
        return call_method(method, Stack{ptr(), detail::pointer_to(arguments)...}.data(), count);
    }
}

class Iterator {
public:
    explicit Iterator(const Value& iterable);

    const Value& operator*() const { return item_; }
    Iterator& operator++();
    bool operator!=(None /*end*/) const { return !exhausted_; }

private:
    Value iterator_;
    Value item_;
    bool exhausted_ = false;
};

} // namespace live
