/*
 * Draws text from bitmaps of 5 by 7 pixels and offers them to Python as the class `Tiny5x7`.
 * `Font` is the way in from C++: `create` gets an object from the module, and the other methods
 * reach its `size`, `draw` and `height` by name, so a replacement needs just these. Drawing goes
 * from left to right, lights the pixels that fall inside the image and skips the rest.
 */
#include "matrix/font.h"

#include "binding/class.h"
#include "binding/exact.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "matrix/glyphs.h"

#include <limits>

namespace live::matrix {

namespace {

/// Far beyond an image's edge, one place is as good as another.
std::int64_t coordinate(const Value& number) {
    // The result is 64 bits wide, so adding a glyph's column or row to a clamped value cannot
    // overflow.
    return number.as<Integer>().clamped(std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max());
}

void draw_glyph(const pillow::Image& image, const Glyph& glyph, std::int64_t left,
                std::int64_t top) {
    const int image_width = image.width();
    const int image_height = image.height();
    for (int row = 0; row < Glyph::height; ++row) {
        for (int column = 0; column < Glyph::width; ++column) {
            const std::int64_t x = left + column;
            const std::int64_t y = top + row;
            const bool is_inside = 0 <= x && x < image_width && 0 <= y && y < image_height;
            // Clipping is done pixel by pixel, so a glyph at left -2 still shows its columns 2 to
            // 4.
            if (is_inside && glyph.is_lit(column, row)) {
                image.set_lit(x, y, true);
            }
        }
    }
}

class Tiny5x7 : public View {
public:
    using View::View;

    void init(const Integer& blank_columns) {
        spacing = blank_columns;
        width = Glyph::width;
        height = Glyph::height;
    }

    Tuple size(const ExactText& text) const {
        if (text.empty()) {
            return Tuple::of({0, height});
        }
        // No spacing follows the last character: with a spacing of 1, four characters take 6 * 3 +
        // 5 = 23 pixels. An empty text would come to -1 here, which is why it is handled above.
        return Tuple::of({advance() * (Value(text).size() - 1) + width, height});
    }

    void draw(const pillow::Image& image, const Exact<Tuple>& position,
              const ExactText& text) const {
        const Tuple corner = unpack(position, 2);
        Value x = corner[0];
        for (const Value& character : Value(text)) {
            const std::int64_t left = coordinate(x);
            const std::int64_t top = coordinate(corner[1]);
            draw_glyph(image, glyph_for(upper_case(character.str())), left, top);
            // `x` itself stays unclamped, so a text that begins far to the left still reaches the
            // image at the right column.
            x = x + advance();
        }
    }

private:
    // `size` and `draw` share this sum, so the measured width agrees with the drawn one.
    Value advance() const { return width.get() + spacing; }

    Member<Value, "spacing"> spacing{self};
    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
};

// Maps each character to a list with one integer per row. `draw` takes its glyphs from
// `glyph_for`, not from this dictionary.
Dict glyph_table() {
    Dict table;
    for (const Glyph& glyph : glyphs) {
        const List rows;
        for (const int row : glyph.rows) {
            rows.append(row);
        }
        table.set(glyph.character, rows);
    }
    return table;
}

} // namespace

void define_font(const Module& module) {
    module.add("_TINY5x7", glyph_table());
    Class<Tiny5x7>(module, "Tiny5x7")
        .help("Fixed 5x7 bitmap font rendered into an 8-pixel-high row.")
        .constructor(&Tiny5x7::init, {{"spacing", 1}})
        .method("size", &Tiny5x7::size, {"text"})
        .method("draw", &Tiny5x7::draw, {"img", "pos", "text"})
        .define();
}

Font Font::create() {
    return Font(this_module().get<"Tiny5x7">()(named<"spacing">(1)));
}

Value Font::height() const {
    return self.get<"height">();
}

Value Font::width_of(const std::string& text) const {
    return dispatch<"size">(text)[0];
}

void Font::draw(const pillow::Image& image, const Value& x, const Value& y,
                const std::string& text) const {
    dispatch<"draw">(image, Tuple::of({x, y}), text);
}

} // namespace live::matrix
