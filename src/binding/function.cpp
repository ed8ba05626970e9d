/*
 * Implements the Python type whose instances call C++ bodies. A new function object owns its
 * signature and body, and keeps its Python attributes in a dictionary. A call with plain, complete
 * arguments goes straight to the body; others are first bound to the signature. Both paths meet in
 * one runner, which counts recursion, turns C++ exceptions into Python errors and adds the
 * traceback line.
 */
#include "binding/function.h"

#include "binding/interpreter.h"
#include "binding/module.h"
#include "binding/text.h"

#include <frameobject.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace live::detail {

using interpreter::enter;
using interpreter::object_from;

namespace {

struct Function {
    Signature signature;
    std::function<Value(const Arguments&)> run;
    std::string module_name;
};

// The type finds the vectorcall and attributes fields by their offsets, and a plain cast from
// PyObject needs the header to stay first.
struct FunctionObject {
    PyObject header;
    vectorcallfunc vectorcall;
    PyObject* attributes; // __name__, __doc__ and what decorators such as pyqtSlot add
    Function* function;
};

const Function& function_of(PyObject* object) {
    return *reinterpret_cast<FunctionObject*>(object)->function;
}

/// Gives the pending error a traceback line for this function.
///
/// Besides helping the reader, this is how PyQt tells a slot that failed from one that was offered
/// too many arguments: after a TypeError without a traceback it calls the slot again with fewer.
void add_traceback(const Function& function) {
    PyObject* type = nullptr;
    PyObject* error = nullptr;
    PyObject* traceback = nullptr;
    // The error is set aside because the calls below must not run with one pending. Restoring it
    // also replaces whatever error they set themselves.
    PyErr_Fetch(&type, &error, &traceback);
    const Value globals = Value::steal(enter(PyDict_New));
    PyCodeObject* code = enter(PyCode_NewEmpty, function.module_name.c_str(),
                               function.signature.function_name().c_str(), 0);
    PyFrameObject* frame =
        code != nullptr && globals.ptr() != nullptr
            ? enter(PyFrame_New, PyThreadState_Get(), code, globals.ptr(), nullptr)
            : nullptr;
    enter(PyErr_Restore, type, error, traceback);
    // PyTraceBack_Here extends the pending error, so it has to follow the restore. Without a frame
    // the error simply stays as it was.
    if (frame != nullptr) {
        enter(PyTraceBack_Here, frame);
    }
    enter(Py_DecRef, reinterpret_cast<PyObject*>(frame));
    enter(Py_DecRef, reinterpret_cast<PyObject*>(code));
}

PyObject* run(const Function& function, PyObject* const* values) {
    // Two components that signal each other recurse without a Python frame to count.
    if (Py_EnterRecursiveCall(" while calling a component") != 0) {
        return nullptr;
    }
    PyObject* result =
        interpreter::answer([&] { return function.run(Arguments(function.signature, values)); });
    Py_LeaveRecursiveCall();
    if (result == nullptr) {
        add_traceback(function);
    }
    return result;
}

PyObject* bind_and_run(const Function& function, std::span<PyObject* const> positional,
                       PyObject* keywords) {
    return interpreter::answer([&] {
        // An error from binding does not reach the runner, so it gets no traceback line from here.
        const std::vector<Value> values = function.signature.bind(positional, keywords);
        // These pointers are borrowed: the vector of values holds the references until the call is
        // over.
        std::vector<PyObject*> pointers;
        pointers.reserve(values.size());
        for (const Value& value : values) {
            pointers.push_back(value.ptr());
        }
        // A null from the runner passes through unchanged, with its error still pending.
        return Value::steal(run(function, pointers.data()));
    });
}

PyObject* call(PyObject* self, PyObject* const* values, std::size_t flags, PyObject* keywords) {
    const Function& function = function_of(self);
    // The flags word can carry a marker bit besides the count, which the macro strips.
    const auto count = static_cast<std::size_t>(PyVectorcall_NARGS(flags));
    // Here the caller's own array is handed on without a copy. With keywords, their values follow
    // the positional ones in that array, so the span below stops at the positional count.
    if (keywords == nullptr && function.signature.is_filled_by(count)) {
        return run(function, values);
    }
    return bind_and_run(function, {values, count}, keywords);
}

PyObject* bind_to_instance(PyObject* self, PyObject* instance, PyObject* /*owner*/) {
    // Access through the class has no instance and gives the function itself; access through an
    // object gives a bound method.
    if (instance == nullptr || instance == Py_None) {
        return Value::borrow(self).release();
    }
    return enter(PyMethod_New, self, instance);
}

PyObject* describe_signature(PyObject* self, void* /*closure*/) {
    return interpreter::answer([&] { return function_of(self).signature.describe(); });
}

PyObject* represent(PyObject* self) {
    return interpreter::answer([&] {
        return Value(concat("<function ", function_of(self).signature.function_name(), ">"));
    });
}

void destroy(PyObject* self) {
    auto* object = reinterpret_cast<FunctionObject*>(self);
    delete object->function;
    enter(Py_DecRef, object->attributes);
    Py_TYPE(self)->tp_free(self);
}

PyTypeObject* function_type() {
    static PyGetSetDef properties[] = {
        {"__signature__", describe_signature, nullptr, nullptr, nullptr},
        {"__dict__", PyObject_GenericGetDict, nullptr, nullptr, nullptr},
        {}};
    static PyTypeObject type{};
    // The ready flag marks the setup as done. If PyType_Ready fails, the flag stays clear and the
    // next call tries again.
    if ((type.tp_flags & Py_TPFLAGS_READY) == 0) {
        Py_SET_REFCNT(&type, 1);
        type.tp_name = "component_function";
        type.tp_basicsize = sizeof(FunctionObject);
        type.tp_flags =
            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_VECTORCALL | Py_TPFLAGS_METHOD_DESCRIPTOR;
        // The method descriptor flag lets Python call a method with the instance as first
        // argument, without creating a bound method.
        type.tp_vectorcall_offset = offsetof(FunctionObject, vectorcall);
        type.tp_dictoffset = offsetof(FunctionObject, attributes);
        type.tp_call = PyVectorcall_Call;
        type.tp_descr_get = bind_to_instance;
        type.tp_getset = properties;
        type.tp_repr = represent;
        type.tp_dealloc = destroy;
        interpreter::result_of(PyType_Ready, &type);
    }
    return &type;
}

} // namespace

Value make_function(const std::string& qualified_name, Body body, Parameters parameters,
                    const char* help) {
    const std::string module_name = this_module().name();
    auto function = std::make_unique<Function>(Function{
        Signature(qualified_name, std::move(parameters)), std::move(body.run), module_name});
    // A body that takes the arguments whole has no arity and skips this check. One that takes two,
    // declared with three parameters, is refused here.
    if (body.arity && *body.arity != function->signature.parameters().size()) {
        throw Error(SystemError, qualified_name + "() is declared with the wrong parameters");
    }

    Value result = object_from(PyType_GenericAlloc, function_type(), 0);
    auto* object = reinterpret_cast<FunctionObject*>(result.ptr());
    object->vectorcall = call;
    // Ownership passes on only after the allocation has succeeded; before that, the unique_ptr
    // frees the function if something throws.
    object->function = function.release();
    // For "Dial.value" rfind gives 4 and the name starts at 5, "value". Without a dot, npos + 1
    // wraps to 0 and keeps the whole name.
    result.set<"__name__">(qualified_name.substr(qualified_name.rfind('.') + 1));
    result.set<"__qualname__">(qualified_name);
    result.set<"__module__">(module_name);
    result.set<"__doc__">(help != nullptr ? Value(help) : Value());
    return result;
}

} // namespace live::detail
