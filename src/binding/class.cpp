#include "binding/class.h"

#include "binding/interpreter.h"
#include "binding/text.h"

namespace live::detail {

namespace {

Value builtin(PyTypeObject& type) {
    return Value::borrow(reinterpret_cast<PyObject*>(&type));
}

} // namespace

ClassBuilder::ClassBuilder(Module module, std::string name, Value base)
    : module_(std::move(module)), name_(std::move(name)),
      base_(base.is_none() ? builtin(PyBaseObject_Type) : std::move(base)) {
    add("__module__", module_.name());
    add("__qualname__", name_);
}

void ClassBuilder::add(const char* name, const Value& value) const {
    attributes_.set(Value::borrow(intern(name)), value);
}

void ClassBuilder::add_method(const char* name, Body body, Parameters parameters,
                              const char* help) const {
    add(name, function(name, "self", std::move(body), std::move(parameters), help));
}

void ClassBuilder::add_class_method(const char* name, Body body, Parameters parameters,
                                    const char* help) const {
    add(name, function(name, "cls", std::move(body), std::move(parameters), help));
    decorate(name, builtin(PyClassMethod_Type));
}

void ClassBuilder::add_static_method(const char* name, Body body, Parameters parameters,
                                     const char* help) const {
    add(name, function(name, nullptr, std::move(body), std::move(parameters), help));
    decorate(name, builtin(PyStaticMethod_Type));
}

void ClassBuilder::add_property(const char* name, Body getter, const char* help) const {
    add_method(name, std::move(getter), {}, help);
    decorate(name, builtin(PyProperty_Type));
}

void ClassBuilder::add_destructor(Body body) const {
    body.run = [release = std::move(body.run)](const Arguments& arguments) {
        ignoring_errors([&] { release(arguments); });
        return Value();
    };
    add_method("__del__", std::move(body), {}, nullptr);
}

void ClassBuilder::add_scope(const char* release, Parameters exit_parameters) const {
    const auto enter = [](const Value& self) { return self; };
    const auto leave = [release = std::string(release)](const Value& self, const Arguments&) {
        self.get(release)();
    };
    add_method("__enter__", adapt<void>(enter), {}, nullptr);
    add_method("__exit__", adapt<void>(leave), std::move(exit_parameters), nullptr);
}

void ClassBuilder::decorate(const char* name, const Value& decorator) const {
    add(name, decorator(attributes_[name]));
}

Value ClassBuilder::define() const {
    Value defined = base_.type()(name_, Tuple::of({base_}), attributes_);
    module_.add(name_.c_str(), defined);
    return defined;
}

Value ClassBuilder::function(const char* name, const char* receiver, Body body,
                             Parameters parameters, const char* help) const {
    if (receiver != nullptr) {
        parameters.insert(parameters.begin(), Parameter(receiver));
    }
    return make_function(concat(name_, ".", name), std::move(body), std::move(parameters), help);
}

} // namespace live::detail
