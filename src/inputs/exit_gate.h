// Keeps the ranger's watchers out of the way of the process's exit.
//
// Being daemons, they would run on while PyQt destroys the object that they emit from, and one that
// is cut off inside a `print` makes Python abort.
#pragma once

#include "binding/module.h"

#include <functional>

namespace live::exit_gate {

/// Has the exit close the gate, and give what is inside a moment to finish. Call it after PyQt is
/// loaded, since exit hooks run last to first.
void install(const Module& module);

bool is_closed();

/// Runs `steps` unless the gate is closed, and tells whether it did.
bool pass(const std::function<void()>& steps);

} // namespace live::exit_gate
