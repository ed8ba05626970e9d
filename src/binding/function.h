// How a C++ function, lambda or member function becomes a Python function.
#pragma once

#include "binding/signature.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace live::detail {

/// A C++ callable behind the one face that the binding calls.
struct Body {
    std::function<Value(const Arguments&)> run;
    /// How many arguments it takes, unless it takes `Arguments` whole.
    std::optional<std::size_t> arity;
};

/// A Python function that binds as a method does and answers `inspect.signature` and `help`.
Value make_function(const std::string& qualified_name, Body body, Parameters parameters,
                    const char* help);

// For a call through a member pointer, g++ warns of the virtual table that a view does not have.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

/// Made with braces, which convert the arguments from left to right.
struct Invocation {
    template <class Callable, class... Converted>
    Invocation(const Callable& callable, Converted&&... converted)
        : result([&]() -> Value {
              if constexpr (std::is_void_v<std::invoke_result_t<Callable, Converted&...>>) {
                  std::invoke(callable, converted...);
                  return none;
              } else {
                  return std::invoke(callable, converted...);
              }
          }()) {}

    Value result;
};

#pragma GCC diagnostic pop

template <class T> constexpr bool is_deferred = false;
template <class T> constexpr bool is_deferred<Deferred<T>> = true;

template <class T> decltype(auto) convert(const Arguments& arguments, std::size_t index) {
    if constexpr (std::is_same_v<T, Arguments>) {
        return arguments;
    } else if constexpr (is_deferred<T>) {
        return T(arguments, index);
    } else {
        return arguments.at<T>(index);
    }
}

template <class... Types> struct Taking {
    template <class Callable> static Body adapt(Callable callable) {
        return adapt(std::move(callable), std::index_sequence_for<Types...>());
    }

    template <class Callable, std::size_t... index>
    static Body adapt(Callable callable, std::index_sequence<index...> /*indices*/) {
        constexpr bool takes_all = (std::is_same_v<Types, Arguments> || ...);
        return {[callable = std::move(callable)]([[maybe_unused]] const Arguments& arguments) {
                    return Invocation{callable, convert<Types>(arguments, index)...}.result;
                },
                takes_all ? std::nullopt : std::optional(sizeof...(Types))};
    }
};

/// The parameter types of a callable, behind those in `Leading`.
template <class... Leading> struct ParametersOf {
    template <class Result, class... Types>
    static Taking<Leading..., std::decay_t<Types>...> deduce(Result (*)(Types...));
    template <class Result, class Owner, class... Types>
    static Taking<Leading..., std::decay_t<Types>...> deduce(Result (Owner::*)(Types...));
    template <class Result, class Owner, class... Types>
    static Taking<Leading..., std::decay_t<Types>...> deduce(Result (Owner::*)(Types...) const);
};

/// A member function is called on a `Self` made from the first argument.
template <class Self, class Callable> Body adapt(Callable callable) {
    if constexpr (std::is_member_function_pointer_v<Callable>) {
        return decltype(ParametersOf<Self>::deduce(callable))::adapt(callable);
    } else if constexpr (std::is_pointer_v<Callable>) {
        return decltype(ParametersOf<>::deduce(callable))::adapt(callable);
    } else {
        return decltype(ParametersOf<>::deduce(&Callable::operator()))::adapt(std::move(callable));
    }
}

} // namespace live::detail
