#include "platform/tk.h"

namespace live::tk {

constinit Import library{"tkinter"};

namespace {

void call_with(const Value& operation, Options options) {
    operation.apply(Tuple::of({}), Dict::of(options));
}

} // namespace

void Widget::configure(Options options) const {
    call_with(self.get<"configure">(), options);
}

void Widget::place(Options options) const {
    call_with(self.get<"place">(), options);
}

void Widget::grid(Options options) const {
    call_with(self.get<"grid">(), options);
}

void Widget::place_at(const Value& x, const Value& y, const Value& width,
                      const Value& height) const {
    place({{"x", x}, {"y", y}, {"width", width}, {"height", height}});
}

void Widget::grid_at(const Value& cell) const {
    grid({{"column", cell[0]}, {"row", cell[1]}});
}

void Widget::construct(const Value& base_class, const Value& master, Options options) const {
    base_class.get<"__init__">().apply(Tuple::of({self, master}), Dict::of(options));
}

Canvas::Size Canvas::size_of(const Value& item) const {
    const Tuple box = unpack(self.call<"bbox">(item), 4);
    return {box[2] - box[0], box[3] - box[1]};
}

} // namespace live::tk
