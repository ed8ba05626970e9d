// The largest window that X makes. Qt and Tk hand any size on to it, and X answers a larger one by
// ending the process.
#pragma once

namespace live {

/// Of a window or a pixmap of X, in pixels.
inline constexpr int largest_window_side = 32767;

/// Refuses a width or a height beyond `largest` pixels, in the same words for every widget.
[[noreturn]] void refuse_window_side(const char* side, int largest);

} // namespace live
