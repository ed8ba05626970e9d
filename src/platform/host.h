// The host's own utilities, `tamblo.shared.utils`.
#pragma once

#include "binding/module.h"

namespace live::host {

/// Imports the utilities, as the module's `utils`. Call it while the module loads.
void load_utilities(const Module& module);

/// A colour text, or none, as a colour for a Qt style sheet.
Value color_to_rgba(const Value& color);

/// A colour text as a colour for Tk.
Value rgba_to_rgb(const Value& color);

Value resources_directory();
void set_resources_directory(const Value& path);

} // namespace live::host
