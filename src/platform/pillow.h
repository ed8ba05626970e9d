// Images, through the host's Pillow.
#pragma once

#include "binding/view.h"

#include <cstdint>

namespace live::pillow {

/// Imports `Image` and `ImageDraw`. Call it while the module loads.
void load();

/// Reads an image's pixels faster than the image itself does.
class Pixels : public View {
public:
    using View::View;

    bool is_lit(int x, int y) const;
};

/// An image, as far as one bit a pixel needs it. Its origin is the top left corner.
class Image : public View {
public:
    using View::View;
    /// One bit a pixel, and all of them dark.
    static Image dark(const Value& width, const Value& height);

    int width() const;
    int height() const;

    // Pillow counts a negative coordinate from the far edge, and refuses one beyond it.
    bool is_lit(std::int64_t x, std::int64_t y) const;
    void set_lit(std::int64_t x, std::int64_t y, bool lit) const;
    Pixels pixels() const;

    // These two give a new image.
    Image in_one_bit() const;
    Image crop(const Value& left, const Value& top, const Value& right, const Value& bottom) const;

    void paste(const Image& other, int x, int y) const;
};

} // namespace live::pillow
