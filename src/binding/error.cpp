/*
 * Turns Python's pending error into a C++ exception and back. Coming in, the error is taken out of
 * the interpreter as one object and thrown as an Error or an Interrupt; going out, the exception
 * being handled becomes the pending error again. The shielded runner uses the way out to catch a
 * failing body, then judges by the pending error whether to print it, repeat Ctrl-C or let an exit
 * go on.
 */
#include "binding/error.h"

#include "binding/interpreter.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace live {

using interpreter::enter;

namespace {

PyObject* builtin_class(BuiltinError kind) {
    // clang-format off
    switch (kind) {
    case Exception: return PyExc_Exception;
    case AttributeError: return PyExc_AttributeError;
    case ImportError: return PyExc_ImportError;
    case IndexError: return PyExc_IndexError;
    case KeyError: return PyExc_KeyError;
    case MemoryError: return PyExc_MemoryError;
    case NotImplementedError: return PyExc_NotImplementedError;
    case OSError: return PyExc_OSError;
    case OverflowError: return PyExc_OverflowError;
    case RuntimeError: return PyExc_RuntimeError;
    case SystemError: return PyExc_SystemError;
    case TypeError: return PyExc_TypeError;
    case ValueError: return PyExc_ValueError;
    case ZeroDivisionError: return PyExc_ZeroDivisionError;
    }
    // clang-format on
    return PyExc_SystemError;
}

/// Takes the pending error out of the interpreter, as one object that carries its traceback.
Value fetch_pending_error() {
    // A call can report failure with nothing pending; the SystemError set here gives the fetch
    // below something to return.
    if (PyErr_Occurred() == nullptr) {
        enter(PyErr_SetString, PyExc_SystemError, "error return without exception set");
    }
    PyObject* type = nullptr;
    PyObject* exception = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &exception, &traceback);
    // Until this call the value may be null or a bare argument instead of an instance, and a
    // traceback needs an instance to hold it.
    enter(PyErr_NormalizeException, &type, &exception, &traceback);
    if (traceback != nullptr) {
        enter(PyException_SetTraceback, exception, traceback);
    }
    enter(Py_DecRef, type);
    enter(Py_DecRef, traceback);
    return Value::steal(exception);
}

bool on_main_thread() {
    // On Linux the first thread's id equals the process id.
    return syscall(SYS_gettid) == getpid();
}

void report_pending_error() {
    // Both tests need the error still pending, and fetching it clears it.
    const bool interrupted = PyErr_ExceptionMatches(PyExc_KeyboardInterrupt) != 0;
    const bool exiting = PyErr_ExceptionMatches(PyExc_SystemExit) != 0;
    if (exiting && on_main_thread()) {
        interpreter::throw_pending_error();
    }
    const Value error = fetch_pending_error();
    if (interrupted) {
        PyErr_SetInterrupt();
    } else if (!exiting) {
        enter(PyErr_Display, error.type().ptr(), error.ptr(), error.get<"__traceback__">().ptr());
    }
}

} // namespace

Value error_class(BuiltinError kind) {
    return Value::borrow(builtin_class(kind));
}

Error::Error(BuiltinError kind, std::string_view message) : Error(error_class(kind), message) {}

Error::Error(const Value& error_class, std::string_view message) : Raised(error_class(message)) {}

Error Error::caused_by(const Raised& cause) const {
    object().set<"__cause__">(cause);
    return *this;
}

bool Interrupt::is_exit_request() const {
    return PyErr_GivenExceptionMatches(object().ptr(), PyExc_SystemExit) != 0;
}

bool shielded(const std::function<void()>& body) {
    // A body that ends gives None; a failed one gives null and leaves its error pending.
    const Value result = Value::steal(interpreter::answer([&] {
        body();
        return Value();
    }));
    if (!result.is_none()) {
        report_pending_error();
    }
    return result.is_none();
}

namespace interpreter {

void park_thread() {
    for (;;) {
        // A handled signal makes pause return, hence the loop.
        pause();
    }
}

void throw_pending_error() {
    Value exception = fetch_pending_error();
    // KeyboardInterrupt and SystemExit derive from BaseException directly, so they fail this test
    // and leave as an Interrupt.
    if (PyErr_GivenExceptionMatches(exception.ptr(), PyExc_Exception) != 0) {
        throw Error(std::move(exception));
    }
    throw Interrupt(std::move(exception));
}

void restore_current_exception() {
    try {
        // Rethrowing sorts the exception by its type. It needs an exception in flight: outside a
        // handler this would terminate the process.
        throw;
    } catch (const Raised& raised) {
        Value exception = raised.object();
        // PyErr_Restore takes over all three references. Type and traceback are read first,
        // because release gives the exception away.
        PyObject* type = exception.type().release();
        PyObject* traceback = PyException_GetTraceback(exception.ptr());
        enter(PyErr_Restore, type, exception.release(), traceback);
    } catch (const std::bad_alloc&) {
        enter(PyErr_NoMemory);
    } catch (const std::length_error&) {
        enter(PyErr_NoMemory);
    } catch (const std::exception& error) {
        enter(PyErr_SetString, PyExc_SystemError, error.what());
    }
}

} // namespace interpreter
} // namespace live
