#include "binding/containers.h"

#include "binding/interpreter.h"
#include "binding/text.h"

#include <algorithm>

namespace live {

using interpreter::object_from;

Tuple Tuple::of(std::initializer_list<Value> items) {
    return copy_of(List::of(items));
}

Tuple Tuple::copy_of(const Value& iterable) {
    return Tuple(object_from(PySequence_Tuple, iterable.ptr()));
}

bool Tuple::accepts(const Value& value) {
    return PyTuple_Check(value.ptr());
}

List::List() : Container(object_from(PyList_New, 0)) {}

List List::of(std::initializer_list<Value> items) {
    List list;
    for (const Value& item : items) {
        interpreter::result_of(PyList_Append, list.self.ptr(), item.ptr());
    }
    return list;
}

List List::copy_of(const Value& iterable) {
    return List(object_from(PySequence_List, iterable.ptr()));
}

List List::of_numbers(std::int64_t count,
                      const std::function<std::int64_t(std::int64_t)>& number_at) {
    const auto length = static_cast<Py_ssize_t>(std::clamp<std::int64_t>(count, 0, PY_SSIZE_T_MAX));
    List list(object_from(PyList_New, length));
    Value item;
    std::int64_t previous = 0;
    for (Py_ssize_t i = 0; i < length; ++i) {
        const std::int64_t number = number_at(i);
        if (i == 0 || number != previous) {
            item = number;
            previous = number;
        }
        PyList_SET_ITEM(list.self.ptr(), i, Value(item).release());
    }
    return list;
}

bool List::accepts(const Value& value) {
    return PyList_Check(value.ptr());
}

Dict::Dict() : Container(object_from(PyDict_New)) {}

Dict Dict::of(std::initializer_list<Entry> entries) {
    Dict dict;
    for (const auto& [key, value] : entries) {
        dict.set(key, value);
    }
    return dict;
}

std::vector<Entry> Dict::entries() const {
    std::vector<Entry> entries;
    for (const Value& pair : self.call<"items">()) {
        entries.push_back({pair[0], pair[1]});
    }
    return entries;
}

bool Dict::accepts(const Value& value) {
    return PyDict_Check(value.ptr());
}

Set::Set() : Container(object_from(PySet_New, nullptr)) {}

Value bytes(std::string_view content) {
    return object_from(PyBytes_FromStringAndSize, content.data(),
                       static_cast<Py_ssize_t>(content.size()));
}

Tuple unpack(const Value& iterable, std::int64_t count) {
    const List items;
    for (const Value& item : iterable) {
        if (items.size() == count) {
            throw Error(ValueError, concat("too many values to unpack (expected ", count, ")"));
        }
        items.append(item);
    }
    if (items.size() < count) {
        throw Error(ValueError, concat("not enough values to unpack (expected ", count, ", got ",
                                       items.size(), ")"));
    }
    return Tuple::copy_of(items);
}

} // namespace live
