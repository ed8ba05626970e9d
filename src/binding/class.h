#pragma once

#include "binding/containers.h"
#include "binding/function.h"
#include "binding/module.h"

#include <string>
#include <utility>

namespace live {

namespace detail {

/// The part of `Class` that does not depend on the view, compiled once.
class ClassBuilder {
public:
    ClassBuilder(Module module, std::string name, Value base);

    void add(const char* name, const Value& value) const;
    void add_method(const char* name, Body body, Parameters parameters, const char* help) const;
    void add_class_method(const char* name, Body body, Parameters parameters,
                          const char* help) const;
    void add_static_method(const char* name, Body body, Parameters parameters,
                           const char* help) const;
    void add_property(const char* name, Body getter, const char* help) const;
    void add_destructor(Body body) const;
    void add_scope(const char* release, Parameters exit_parameters) const;
    void decorate(const char* name, const Value& decorator) const;
    Value define() const;

private:
    Value function(const char* name, const char* receiver, Body body, Parameters parameters,
                   const char* help) const;

    Module module_;
    std::string name_;
    Value base_;
    Dict attributes_;
};

} // namespace detail

/// Declares a Python class whose operations are those of the view `Self`:
///
///     Class<Led>(module, "LiveLedLight")
///         .constructor(&Led::init, {"pin", {"frequency", 1000}})
///         .method("intensity", &Led::set_intensity, {"value"})
///         .define();
///
/// An operation is a member function of `Self`, or a lambda that takes a `Self` first. Its
/// parameter types choose how the arguments are converted (kinds.h). The class is made by its
/// base's own metaclass, so it can derive from PyQt5 and tkinter classes, and be derived from.
template <class Self> class Class {
public:
    Class(const Module& module, std::string name, Value base = none)
        : builder_(module, std::move(name), std::move(base)) {}

    Class& help(const char* text) { return attribute("__doc__", text); }

    Class& attribute(const char* name, const Value& value) {
        builder_.add(name, value);
        return *this;
    }

    template <class Callable>
    Class& constructor(Callable callable, Parameters parameters = {}, const char* help = nullptr) {
        return method("__init__", std::move(callable), std::move(parameters), help);
    }

    template <class Callable>
    Class& method(const char* name, Callable callable, Parameters parameters = {},
                  const char* help = nullptr) {
        builder_.add_method(name, adapt(std::move(callable)), std::move(parameters), help);
        return *this;
    }

    /// The callable takes the class first.
    template <class Callable>
    Class& class_method(const char* name, Callable callable, Parameters parameters = {},
                        const char* help = nullptr) {
        builder_.add_class_method(name, adapt(std::move(callable)), std::move(parameters), help);
        return *this;
    }

    template <class Callable>
    Class& static_method(const char* name, Callable callable, Parameters parameters = {},
                         const char* help = nullptr) {
        builder_.add_static_method(name, adapt(std::move(callable)), std::move(parameters), help);
        return *this;
    }

    /// A read-only property.
    template <class Callable>
    Class& property(const char* name, Callable getter, const char* help = nullptr) {
        builder_.add_property(name, adapt(std::move(getter)), help);
        return *this;
    }

    /// `__del__`, which drops ordinary errors. It also meets objects whose constructor failed.
    template <class Callable> Class& destructor(Callable callable) {
        builder_.add_destructor(adapt(std::move(callable)));
        return *this;
    }

    /// `__enter__` and `__exit__`: leaving a `with` block calls the operation named `release`.
    Class& scope(const char* release,
                 Parameters exit_parameters = {"exc_type", "exc_val", "exc_tb"}) {
        builder_.add_scope(release, std::move(exit_parameters));
        return *this;
    }

    /// Applies a Python decorator to a method declared before.
    Class& decorate(const char* name, const Value& decorator) {
        builder_.decorate(name, decorator);
        return *this;
    }

    /// Lets a family declare what its members share: `declare` is called with this class.
    template <class Declare> Class& with(const Declare& declare) {
        declare(*this);
        return *this;
    }

    /// Makes the class and puts it into the module.
    Value define() { return builder_.define(); }

private:
    template <class Callable> static detail::Body adapt(Callable callable) {
        return detail::adapt<Self>(std::move(callable));
    }

    detail::ClassBuilder builder_;
};

} // namespace live
