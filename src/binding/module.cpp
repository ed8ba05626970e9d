#include "binding/module.h"

#include "binding/exit_gate.h"
#include "binding/import.h"
#include "binding/interpreter.h"
#include "binding/wait.h"

namespace live {

namespace {

// Every module has its own copy of the binding, and so of these.
constinit Global loaded_module;
void (*define_module)(const Module&) = nullptr;

// Exit hooks run last to first, so this has to follow the module's import of PyQt.
void close_gate_at_exit() {
    const auto close = [] { exit_gate::close_for(exit_gate::Ending::process); };
    import_from("atexit", "register")(
        detail::make_function("_close_exit_gate", detail::adapt<void>(close), {}, nullptr));
}

int execute(PyObject* module) {
    const Value loaded_before = loaded_module.object();
    const Value result = Value::steal(interpreter::answer([&] {
        loaded_module = Value::borrow(module);
        time_module.load();
        define_module(this_module());
        close_gate_at_exit();
        return Value();
    }));
    if (!result.is_none()) {
        loaded_module = loaded_before; // the same file may be at work under another name
        return -1;
    }
    return 0;
}

} // namespace

std::string Module::name() const {
    return self.get<"__name__">().str();
}

Module this_module() {
    return Module(loaded_module.object());
}

// Initialised in two phases, so that the module knows its package by the time its body runs.
PyObject* detail::start_module(const char* name, void (*define)(const Module&)) {
    static PyModuleDef_Slot steps[] = {{Py_mod_exec, reinterpret_cast<void*>(execute)}, {}};
    static PyModuleDef definition{
        PyModuleDef_HEAD_INIT, name, nullptr, 0, nullptr, steps, nullptr, nullptr, nullptr};
    define_module = define;
    return PyModuleDef_Init(&definition);
}

} // namespace live
