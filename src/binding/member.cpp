#include "binding/member.h"

#include "binding/interpreter.h"

namespace live::detail {

// A member's name is an interned text already, so the type's own operation can be called without
// the checks that PyObject_GetAttr and PyObject_SetAttr begin with.

Value read_member(pybind11::handle owner, pybind11::handle name) {
    const getattrofunc own = Py_TYPE(owner.ptr())->tp_getattro;
    return interpreter::object_from(own != nullptr ? own : PyObject_GetAttr, owner.ptr(),
                                    name.ptr());
}

void write_member(pybind11::handle owner, pybind11::handle name, const Value& value) {
    const setattrofunc own = Py_TYPE(owner.ptr())->tp_setattro;
    interpreter::result_of(own != nullptr ? own : PyObject_SetAttr, owner.ptr(), name.ptr(),
                           value.ptr());
}

} // namespace live::detail
