// The raw C interface of Python. Only the sources of this folder include this header.
#pragma once

#include "binding/error.h"
#include "binding/value.h"

#include <exception>
#include <type_traits>

namespace live::interpreter {

[[noreturn]] void park_thread();

/// Parks the thread if the stack unwinds before `dismiss`.
///
/// A dying interpreter ends every other thread that asks for the GIL, by unwinding its stack. Our
/// destructors would then run without the GIL, so the thread stops here until the process ends.
/// This is a destructor and not a `catch`, because catching that unwinding inside another
/// handler terminates the process.
class ExitGuard {
public:
    ExitGuard() = default;
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
    ~ExitGuard() {
        if (armed_) {
            park_thread();
        }
    }

    void dismiss() { armed_ = false; }

private:
    bool armed_ = true;
};

/// Calls a function of the C interface. Everything that may run Python code, start the garbage
/// collector or take the GIL goes through here.
template <class Result, class... Parameters>
Result enter(Result (*function)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    ExitGuard guard;
    if constexpr (std::is_void_v<Result>) {
        function(arguments...);
        guard.dismiss();
    } else {
        Result result = function(arguments...);
        guard.dismiss();
        return result;
    }
}

/// Throws the error that Python has pending, as an `Error` or an `Interrupt`.
[[noreturn]] void throw_pending_error();

/// Makes the C++ exception being handled Python's pending error.
void restore_current_exception();

/// Answers a call from Python: the new reference that `body` gives, or null and a pending error.
template <class Body> PyObject* answer(const Body& body) {
    try {
        return body().release();
    } catch (const Raised&) {
        restore_current_exception();
    } catch (const std::exception&) {
        restore_current_exception();
    }
    return nullptr;
}

/// `enter` for a function that returns a new reference, or null on failure.
template <class... Parameters>
Value object_from(PyObject* (*function)(Parameters...),
                  std::type_identity_t<Parameters>... arguments) {
    PyObject* result = enter(function, arguments...);
    if (result == nullptr) {
        throw_pending_error();
    }
    return Value::steal(result);
}

/// `enter` for a function that returns -1 on failure.
template <class Result, class... Parameters>
Result result_of(Result (*function)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    const Result result = enter(function, arguments...);
    if (result == static_cast<Result>(-1) && PyErr_Occurred() != nullptr) {
        throw_pending_error();
    }
    return result;
}

} // namespace live::interpreter
