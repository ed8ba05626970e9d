#include "platform/pillow.h"

#include "binding/containers.h"
#include "binding/import.h"

namespace live::pillow {

namespace {

constinit Import images{"PIL", "Image"};

constexpr const char* one_bit_mode = "1";

} // namespace

void load() {
    images.load();
    require({{"PIL", {"ImageDraw"}}});
}

bool Pixels::is_lit(int x, int y) const {
    return self[Tuple::of({x, y})] > 0;
}

Image Image::dark(const Value& width, const Value& height) {
    return Image(images.call<"new">(one_bit_mode, Tuple::of({width, height}), 0));
}

int Image::width() const {
    return self.get<"width">().as<int>();
}

int Image::height() const {
    return self.get<"height">().as<int>();
}

bool Image::is_lit(std::int64_t x, std::int64_t y) const {
    return self.call<"getpixel">(Tuple::of({x, y})) > 0;
}

void Image::set_lit(std::int64_t x, std::int64_t y, bool lit) const {
    self.call<"putpixel">(Tuple::of({x, y}), lit ? 255 : 0);
}

Pixels Image::pixels() const {
    return Pixels(self.call<"load">());
}

Image Image::in_one_bit() const {
    return Image(self.call<"convert">(one_bit_mode));
}

Image Image::crop(const Value& left, const Value& top, const Value& right,
                  const Value& bottom) const {
    return Image(self.call<"crop">(Tuple::of({left, top, right, bottom})));
}

void Image::paste(const Image& other, int x, int y) const {
    self.call<"paste">(other, Tuple::of({x, y}));
}

} // namespace live::pillow
