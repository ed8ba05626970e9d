#include "binding/signature.h"

#include "binding/containers.h"
#include "binding/error.h"
#include "binding/import.h"
#include "binding/text.h"

#include <algorithm>

namespace live {

namespace {

const char* plural(std::size_t count) {
    return count == 1 ? "" : "s";
}

/// "'a'", "'a' and 'b'", "'a', 'b', and 'c'"
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += names.size() > 2 ? ", " : " ";
            text += i + 1 == names.size() ? "and " : "";
        }
        text += concat("'", names[i], "'");
    }
    return text;
}

} // namespace

Parameter::Parameter(const char* name) : name(name) {}

Parameter::Parameter(const char* name, Value default_value)
    : name(name), default_value(std::in_place, std::move(default_value)) {}

Signature::Signature(std::string function_name, Parameters parameters)
    : function_name_(std::move(function_name)) {
    bool by_name_only = false;
    for (Parameter& parameter : parameters) {
        if (parameter.name == "*") {
            by_name_only = true;
            continue;
        }
        if (parameter.name.starts_with("**")) {
            parameter.name.erase(0, 2);
            gathers_names_ = true;
        } else if (!by_name_only) {
            ++positional_;
        }
        parameters_.push_back(std::move(parameter));
    }
}

std::vector<Value> Signature::bind(std::span<PyObject* const> positional,
                                   PyObject* keywords) const {
    Slots slots(parameters_.size());
    for (std::size_t i = 0; i < std::min(positional.size(), positional_); ++i) {
        slots[i].emplace(Value::borrow(positional[i]));
    }
    if (gathers_names_) {
        slots.back().emplace(Dict());
    }
    if (keywords != nullptr) {
        // Vectorcall puts the named values right behind the positional ones.
        PyObject* const* value = positional.data() + positional.size();
        for (const Value& keyword : Value::borrow(keywords)) {
            bind_keyword(slots, keyword, Value::borrow(*value++));
        }
    }
    if (positional.size() > positional_) {
        refuse_surplus(positional.size());
    }
    fill_defaults(slots, 0, positional_, "positional");
    fill_defaults(slots, positional_, named_count(), "keyword-only");

    std::vector<Value> values;
    values.reserve(slots.size());
    for (std::optional<Value>& slot : slots) {
        values.push_back(std::move(*slot));
    }
    return values;
}

void Signature::bind_keyword(Slots& slots, const Value& keyword, const Value& value) const {
    for (std::size_t i = 0; i < named_count(); ++i) {
        if (PyUnicode_CompareWithASCIIString(keyword.ptr(), parameters_[i].name.c_str()) != 0) {
            continue;
        }
        if (slots[i].has_value()) {
            refuse(concat("got multiple values for argument '", keyword, "'"));
        }
        slots[i].emplace(value);
        return;
    }
    if (!gathers_names_) {
        refuse(concat("got an unexpected keyword argument '", keyword, "'"));
    }
    slots.back()->set_item(keyword, value);
}

void Signature::fill_defaults(Slots& slots, std::size_t first, std::size_t end,
                              const char* kind) const {
    std::vector<std::string> missing;
    for (std::size_t i = first; i < end; ++i) {
        if (slots[i].has_value()) {
            continue;
        }
        if (parameters_[i].default_value.has_value()) {
            slots[i].emplace(*parameters_[i].default_value);
        } else {
            missing.push_back(parameters_[i].name);
        }
    }
    if (!missing.empty()) {
        refuse(concat("missing ", missing.size(), " required ", kind, " argument",
                      plural(missing.size()), ": ", listed(missing)));
    }
}

void Signature::refuse_surplus(std::size_t given) const {
    std::size_t required = 0;
    while (required < positional_ && !parameters_[required].default_value.has_value()) {
        ++required;
    }
    const std::string takes =
        required == positional_
            ? concat(positional_, " positional argument", plural(positional_))
            : concat("from ", required, " to ", positional_, " positional arguments");
    refuse(concat("takes ", takes, " but ", given, given == 1 ? " was" : " were", " given"));
}

void Signature::refuse(std::string_view complaint) const {
    throw Error(TypeError, concat(function_name_, "() ", complaint));
}

Value Signature::describe() const {
    const Value parameter_class = import_from("inspect", "Parameter");
    const List described;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const char* kind = i < positional_     ? "POSITIONAL_OR_KEYWORD"
                           : i < named_count() ? "KEYWORD_ONLY"
                                               : "VAR_KEYWORD";
        const auto& [name, default_value] = parameters_[i];
        described.append(parameter_class(
            name, parameter_class.get(kind),
            named<"default">(default_value.value_or(parameter_class.get<"empty">()))));
    }
    return import_from("inspect", "Signature")(described);
}

Value Arguments::operator[](std::string_view name) const {
    const Parameters& parameters = signature_.parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return Value::borrow(values_[i]);
        }
    }
    throw Error(SystemError, concat(signature_.function_name(), "() has no parameter ", name));
}

void Arguments::refuse(std::size_t index, const char* expected) const {
    throw Error(TypeError, concat(signature_.function_name(), "() argument '",
                                  signature_.parameters()[index].name, "' must be ", expected,
                                  ", not ", Value::borrow(values_[index]).type_name()));
}

} // namespace live
