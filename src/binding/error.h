#pragma once

#include "binding/value.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace live {

enum BuiltinError {
    Exception,
    AttributeError,
    ImportError,
    IndexError,
    KeyError,
    MemoryError,
    NotImplementedError,
    OSError,
    OverflowError,
    RuntimeError,
    SystemError,
    TypeError,
    ValueError,
    ZeroDivisionError,
};

Value error_class(BuiltinError kind);

/// A Python exception on its way through C++. Catch this only to undo something and throw on.
class Raised {
public:
    explicit Raised(Value exception) : exception_(std::move(exception)) {}

    const Value& object() const { return exception_; }
    /// `str(error)`
    std::string text() const { return exception_.str(); }
    bool is(const Value& error_class) const { return exception_.is_instance(error_class); }
    bool is(BuiltinError kind) const { return is(error_class(kind)); }

private:
    Value exception_;
};

/// An ordinary error: what `except Exception` catches.
class Error : public Raised {
public:
    using Raised::Raised;
    Error(BuiltinError kind, std::string_view message);
    Error(const Value& error_class, std::string_view message);

    /// `raise self from cause`
    Error caused_by(const Raised& cause) const;
};

/// Ctrl-C or a request to exit. These are no `Error`, and so pass every ordinary handler.
class Interrupt : public Raised {
public:
    using Raised::Raised;

    /// Whether it is a request to exit, as `sys.exit()` raises, rather than Ctrl-C.
    bool is_exit_request() const;
};

/// Runs `steps` up to their first ordinary error, which is dropped.
template <class Steps> void ignoring_errors(const Steps& steps) {
    try {
        steps();
    } catch (const Error&) {
    }
}

/// Runs `steps`, then `last_steps` whether they failed or not.
template <class Steps, class LastSteps>
void try_finally(const Steps& steps, const LastSteps& last_steps) {
    try {
        steps();
    } catch (const Raised&) {
        last_steps();
        throw;
    }
    last_steps();
}

/// Runs the body of a Qt slot or a Qt thread, and tells whether it ran to its end.
///
/// PyQt aborts the process for an error that leaves either, with no exit hook run and relays left
/// on. So an error is written to standard error instead, and Ctrl-C is raised again at the host's
/// next Python statement. Only the main thread's request to exit goes on: PyQt honours it.
bool shielded(const std::function<void()>& body);

} // namespace live
