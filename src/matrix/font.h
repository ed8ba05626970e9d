#pragma once

#include "binding/module.h"
#include "platform/pillow.h"

#include <string>

namespace live::matrix {

/// Defines the module's `_TINY5x7` and `Tiny5x7`. Call it while the module loads.
void define_font(const Module& module);

/// A `Tiny5x7`, or whatever the host has put in its place.
class Font : public View {
public:
    using View::View;
    static Font create();

    Value height() const;
    Value width_of(const std::string& text) const;
    /// Lights the text's pixels, from the top left corner of its first character. Darkens none.
    void draw(const pillow::Image& image, const Value& x, const Value& y,
              const std::string& text) const;
};

} // namespace live::matrix
