#include "binding/value.h"

#include "binding/interpreter.h"
#include "binding/kinds.h"
#include "binding/text.h"

#include <array>

namespace live {

using interpreter::enter;
using interpreter::object_from;
using interpreter::result_of;

namespace {

/// The arguments of one call as vectorcall wants them: the receiver, the values, and apart from
/// them the names of the last ones.
class CallStack {
public:
    CallStack(PyObject* receiver, std::initializer_list<Argument> arguments) {
        values_[0] = receiver;
        std::size_t count = 0;
        for (const Argument& argument : arguments) {
            values_[++count] = argument.value.ptr();
            positional_ += argument.keyword ? 0 : 1;
        }
        if (positional_ < count) {
            name_the_rest(arguments);
        }
    }

    PyObject** values() { return values_.data(); }
    std::size_t positional() const { return positional_; }
    PyObject* keywords() const { return keywords_ ? keywords_->ptr() : nullptr; }

private:
    void name_the_rest(std::initializer_list<Argument> arguments) {
        const auto count = static_cast<Py_ssize_t>(arguments.size() - positional_);
        keywords_.emplace(object_from(PyTuple_New, count));
        const Argument* rest = arguments.begin() + positional_;
        for (Py_ssize_t i = 0; i < count; ++i) {
            if (!rest[i].keyword) {
                throw Error(SystemError, "positional argument follows keyword argument");
            }
            PyTuple_SET_ITEM(keywords_->ptr(), i, rest[i].keyword.inc_ref().ptr());
        }
    }

    std::array<PyObject*, Argument::most_in_a_call + 1> values_;
    std::size_t positional_ = 0;
    std::optional<Value> keywords_;
};

} // namespace

pybind11::handle detail::intern(const char* text) {
    return object_from(PyUnicode_InternFromString, text).release();
}

Value::Value(std::string_view text)
    : Value(object_from(PyUnicode_DecodeUTF8, text.data(), static_cast<Py_ssize_t>(text.size()),
                        "surrogatepass")) {}

Value::Value(const char* text) : Value(std::string_view(text)) {}

Value::Value(const std::string& text) : Value(std::string_view(text)) {}

// Never inlined: inside a destructor the compiler would be free to skip the exit guard, and
// freeing can run a `__del__`.
[[gnu::noinline]] void Value::free_object(PyObject* object) {
    enter(Py_DecRef, object);
}

namespace {

int drop_reference(void* object) {
    Py_DecRef(static_cast<PyObject*>(object));
    return 0;
}

} // namespace

void Value::release_on_main_thread() && {
    if (!object_ || object_.ref_count() > 1) {
        return; // someone else's reference keeps it alive
    }
    // A pending call runs on the main thread, in its interpreter loop. If none can be queued, or
    // the process ends first, the object stays: that is better than a destructor on this thread.
    PyObject* const object = release();
    Py_AddPendingCall(drop_reference, object);
}

Value Value::from_signed(std::int64_t number) {
    return object_from(PyLong_FromLongLong, number);
}

Value Value::from_unsigned(std::uint64_t number) {
    return object_from(PyLong_FromUnsignedLongLong, number);
}

Value Value::from_double(double number) {
    return object_from(PyFloat_FromDouble, number);
}

void Value::refuse(const char* expected) const {
    throw Error(TypeError, concat("expected ", expected, ", not ", type_name()));
}

bool Value::is_text() const {
    return PyUnicode_Check(ptr());
}

bool Value::is_number() const {
    return PyNumber_Check(ptr()) != 0;
}

bool Value::is_int() const {
    return PyLong_Check(ptr());
}

bool Value::is_float() const {
    return PyFloat_Check(ptr());
}

bool Value::is_callable() const {
    return PyCallable_Check(ptr()) != 0;
}

bool Value::is_instance(const Value& type) const {
    return result_of(PyObject_IsInstance, ptr(), type.ptr()) != 0;
}

bool Value::truth() const {
    return result_of(PyObject_IsTrue, ptr()) != 0;
}

Value Value::type() const {
    return borrow(reinterpret_cast<PyObject*>(Py_TYPE(ptr())));
}

std::string Value::type_name() const {
    return type().get<"__name__">().str();
}

std::string Value::str() const {
    return object_from(PyObject_Str, ptr()).as<std::string>();
}

Value Value::get_attribute(pybind11::handle name) const {
    // Each pin write looks a function up in a module, and its dict is the short way there.
    if (PyModule_CheckExact(ptr()) && PyUnicode_CheckExact(name.ptr())) {
        if (PyObject* found = PyDict_GetItemWithError(PyModule_GetDict(ptr()), name.ptr())) {
            return borrow(found);
        }
    }
    return object_from(PyObject_GetAttr, ptr(), name.ptr());
}

void Value::set_attribute(pybind11::handle name, const Value& value) const {
    result_of(PyObject_SetAttr, ptr(), name.ptr(), value.ptr());
}

bool Value::has_attribute(pybind11::handle name) const {
    // Any failure counts as absence: PyQt answers an unknown name with a RuntimeError while the
    // object's Qt side does not exist.
    if (PyObject* found = enter(PyObject_GetAttr, ptr(), name.ptr())) {
        steal(found);
        return true;
    }
    if (PyErr_ExceptionMatches(PyExc_Exception) == 0) {
        interpreter::throw_pending_error();
    }
    enter(PyErr_Clear);
    return false;
}

Value Value::call_self(PyObject** stack, std::size_t positional, PyObject* keywords) const {
    return object_from(PyObject_Vectorcall, ptr(), stack + 1,
                       positional | PY_VECTORCALL_ARGUMENTS_OFFSET, keywords);
}

Value Value::call_method(pybind11::handle name, PyObject** stack, std::size_t positional,
                         PyObject* keywords) {
    return object_from(PyObject_VectorcallMethod, name.ptr(), stack,
                       (positional + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET, keywords);
}

Value Value::call_self(std::initializer_list<Argument> arguments) const {
    CallStack stack(nullptr, arguments);
    return call_self(stack.values(), stack.positional(), stack.keywords());
}

Value Value::call_method(pybind11::handle name, std::initializer_list<Argument> arguments) const {
    CallStack stack(ptr(), arguments);
    return call_method(name, stack.values(), stack.positional(), stack.keywords());
}

Value Value::apply(const Value& positional, const Value& keywords) const {
    if (!keywords.is_none() && !PyDict_Check(keywords.ptr())) {
        keywords.refuse("dict");
    }
    return object_from(PyObject_Call, ptr(), object_from(PySequence_Tuple, positional.ptr()).ptr(),
                       keywords.is_none() ? nullptr : keywords.ptr());
}

Value Value::operator[](const Value& key) const {
    return object_from(PyObject_GetItem, ptr(), key.ptr());
}

void Value::set_item(const Value& key, const Value& value) const {
    result_of(PyObject_SetItem, ptr(), key.ptr(), value.ptr());
}

void Value::erase_item(const Value& key) const {
    result_of(PyObject_DelItem, ptr(), key.ptr());
}

bool Value::contains(const Value& item) const {
    return result_of(PySequence_Contains, ptr(), item.ptr()) != 0;
}

std::int64_t Value::size() const {
    return result_of(PyObject_Size, ptr());
}

Iterator Value::begin() const {
    return Iterator(*this);
}

bool Value::compare(const Value& other, int comparison) const {
    // An integer equals itself, which is how a pin level usually meets its constant.
    if (ptr() == other.ptr() && PyLong_CheckExact(ptr()) &&
        (comparison == Py_EQ || comparison == Py_NE)) {
        return comparison == Py_EQ;
    }
    // PyObject_RichCompareBool would call a NaN equal to itself.
    const Value result = object_from(PyObject_RichCompare, ptr(), other.ptr(), comparison);
    return result.ptr() == Py_True || (result.ptr() != Py_False && result.truth());
}

Value Value::combine(const Value& other, binaryfunc operation) const {
    return object_from(operation, ptr(), other.ptr());
}

Iterator::Iterator(const Value& iterable)
    : iterator_(object_from(PyObject_GetIter, iterable.ptr())) {
    ++*this;
}

Iterator& Iterator::operator++() {
    if (PyObject* next = enter(PyIter_Next, iterator_.ptr())) {
        item_ = Value::steal(next);
    } else if (PyErr_Occurred() != nullptr) {
        interpreter::throw_pending_error();
    } else {
        exhausted_ = true;
    }
    return *this;
}

} // namespace live
