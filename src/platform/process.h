#pragma once

#include "binding/value.h"

namespace live::process {

/// Has Python call `hook` when the process ends normally. The hook is kept alive until then.
void at_exit(const Value& hook);

/// Frees now what only reference cycles keep alive.
void collect_garbage();

} // namespace live::process
