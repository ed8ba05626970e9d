#pragma once

#include "platform/tk/widget.h"

namespace live {

/// The z-index rule of the Tk widgets. It stacks `widget` and its siblings by their place on the
/// screen, the highest in front. Then it moves those whose `zIndex` is greater than `z_index`
/// directly behind `widget`.
void restack(const tk::Widget& widget, const Value& z_index);

} // namespace live
