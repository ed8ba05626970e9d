// Tk's standard colour dialog.
#pragma once

#include "platform/tk/widget.h"

namespace live::tk {

inline constinit Import color_chooser{"tkinter", "colorchooser"};

/// Both are none if the user has cancelled.
struct ColorChoice {
    Value channels;
    Value text;
};

/// Returns when the user has closed the dialog. Tk's events go on meanwhile.
inline ColorChoice ask_color(Options options) {
    const Value answer = color_chooser.get<"askcolor">().apply(Tuple::of({}), Dict::of(options));
    const Tuple pair = unpack(answer, 2);
    return {pair[0], pair[1]};
}

} // namespace live::tk
