/*
 * Imports modules and names through Python's import system, and keeps chosen objects in static
 * variables.
 */
#include "binding/import.h"

#include "binding/containers.h"
#include "binding/interpreter.h"
#include "binding/text.h"

namespace live {

using interpreter::object_from;

Value import_module(const std::string& name) {
    return object_from(PyImport_ImportModule, name.c_str());
}

Value import_from(const std::string& module, const char* name) {
    // The non-empty name list makes Python return the innermost module, "a.b" and not "a", and
    // import the name if it is a submodule.
    const Value parent = object_from(PyImport_ImportModuleLevel, module.c_str(), nullptr, nullptr,
                                     Tuple::of({name}).object().ptr(), 0);
    if (!parent.has(name)) {
        throw Error(ImportError, concat("cannot import name '", name, "' from '", module, "'"));
    }
    return parent.get(name);
}

void require(std::initializer_list<Requirement> requirements) {
    for (const Requirement& requirement : requirements) {
        import_module(requirement.module);
        for (const char* name : requirement.names) {
            import_from(requirement.module, name);
        }
    }
}

Global& Global::operator=(Value value) {
    // The new object is stored before the old reference is dropped, since dropping it can run
    // Python code that reads this variable.
    Value::steal(std::exchange(object_, value.release()));
    return *this;
}

Value Import::load() {
    imported_ = name_ != nullptr ? import_from(module_, name_) : import_module(module_);
    return imported_.object();
}

} // namespace live
