#pragma once

#include "binding/value.h"

#include <initializer_list>
#include <string>

namespace live {

/// `import name`, giving the innermost module.
Value import_module(const std::string& name);

/// `from module import name`
Value import_from(const std::string& module, const char* name);

/// A module, and the names that it must offer.
struct Requirement {
    Requirement(const char* module, std::initializer_list<const char*> names = {})
        : module(module), names(names) {}

    const char* module;
    std::initializer_list<const char*> names;
};

/// Imports what must be present when a module loads, whether or not it is ever called.
void require(std::initializer_list<Requirement> requirements);

/// A Python object in a static variable. It is never released, because static destructors run
/// after the interpreter has gone.
class Global {
public:
    constexpr Global() = default;

    Global& operator=(Value value);
    bool is_set() const { return object_ != nullptr; }
    Value object() const { return is_set() ? Value::borrow(object_) : Value(); }

private:
    PyObject* object_ = nullptr;
};

/// A module, or a name from one, imported once: `constinit Import threading{"threading"};`
class Import {
public:
    constexpr explicit Import(const char* module, const char* name = nullptr)
        : module_(module), name_(name) {}

    /// Imports now, as a module does while it loads. Otherwise the first use imports, which fails
    /// in a destructor that runs while the process ends.
    Value load();
    Value object() { return imported_.is_set() ? imported_.object() : load(); }

    template <Name name> Value get() { return object().get<name>(); }
    template <Name name, class... Given> Value call(const Given&... arguments) {
        return get<name>()(arguments...);
    }

private:
    const char* module_;
    const char* name_;
    Global imported_;
};

} // namespace live
