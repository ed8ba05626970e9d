#pragma once

#include "binding/error.h"
#include "binding/module.h"

namespace live::joystick {

/// The module's own `JoystickError`.
inline Error error(std::string_view message) {
    return {this_module().get<"JoystickError">(), message};
}

} // namespace live::joystick
