#include "platform/tk/widget.h"

#include "binding/error.h"
#include "binding/number.h"
#include "binding/text.h"

namespace live::tk {

constinit Import library{"tkinter"};

namespace {

constexpr int largest_size = 32767; // of a window of X

/// Tk passes any size on, and X answers one that is too large by ending the process.
Dict with_checked_size(const Dict& options) {
    for (const char* side : {"width", "height"}) {
        check_size(side, options.get(side, 0));
    }
    return options;
}

void call_with(const Value& operation, Options options) {
    operation.apply(Tuple::of({}), with_checked_size(Dict::of(options)));
}

Value draw(const Value& operation, const Canvas::Coordinates& at, Options options) {
    return operation.apply(Tuple::of({at.x0, at.y0, at.x1, at.y1}), Dict::of(options));
}

/// A canvas's own `lower` restacks its items, not the canvas.
Value lower_widget() {
    return library.get<"Misc">().get<"lower">();
}

} // namespace

void check_size(const char* side, const Value& pixels) {
    double number = 0;
    ignoring_errors([&] { number = to_float(pixels); });
    if (number > largest_size) {
        throw Error(ValueError, concat(side, " must be at most ", largest_size, " pixels"));
    }
}

void Widget::construct(const Value& base_class, const Value& master, Options options) const {
    construct(base_class, master, Dict::of(options));
}

void Widget::construct(const Value& base_class, const Value& master, const Dict& options) const {
    base_class.get<"__init__">().apply(Tuple::of({self, master}), with_checked_size(options));
}

void Widget::destroy() const {
    self.call<"destroy">();
}

Widget Widget::master() const {
    return Widget(self.get<"master">());
}

std::vector<Widget> Widget::siblings() const {
    const Value parent_name = self.call<"winfo_parent">();
    const Value parent = master().self.call<"nametowidget">(parent_name);
    std::vector<Widget> children;
    for (const Value& child : parent.call<"winfo_children">()) {
        children.emplace_back(child);
    }
    return children;
}

void Widget::configure(Options options) const {
    call_with(self.get<"configure">(), options);
}

Value Widget::background() const {
    return self.call<"cget">("bg");
}

void Widget::take_focus() const {
    self.call<"focus_set">();
}

void Widget::place(Options options) const {
    call_with(self.get<"place">(), options);
}

void Widget::place_configure(const Dict& options) const {
    self.get<"place_configure">().apply(Tuple::of({}), with_checked_size(options));
}

void Widget::grid(Options options) const {
    call_with(self.get<"grid">(), options);
}

void Widget::pack(Options options) const {
    call_with(self.get<"pack">(), options);
}

void Widget::forget_packing() const {
    self.call<"pack_forget">();
}

void Widget::keep_size_when_packing() const {
    self.call<"pack_propagate">(false);
}

void Widget::place_at(const Value& x, const Value& y, const Value& width,
                      const Value& height) const {
    place({{"x", x}, {"y", y}, {"width", width}, {"height", height}});
}

void Widget::grid_at(const Value& cell) const {
    grid({{"column", cell[0]}, {"row", cell[1]}});
}

void Widget::update_geometry() const {
    self.call<"update_idletasks">();
}

int Widget::shown_y() const {
    return self.call<"winfo_y">().as<int>();
}

int Widget::shown_width() const {
    return self.call<"winfo_width">().as<int>();
}

int Widget::shown_height() const {
    return self.call<"winfo_height">().as<int>();
}

void Widget::send_to_back() const {
    lower_widget()(self);
}

void Widget::send_behind(const Widget& sibling) const {
    lower_widget()(self, sibling);
}

void Widget::bind(const char* sequence, const Value& handler) const {
    self.call<"bind">(sequence, handler);
}

Value Widget::after(const Value& milliseconds, const Value& callback) const {
    return self.call<"after">(milliseconds, callback);
}

void Widget::cancel(const Value& timer) const {
    self.call<"after_cancel">(timer);
}

Frame Frame::create(const Value& master, Options options) {
    return Frame(python_class().apply(Tuple::of({master}), with_checked_size(Dict::of(options))));
}

Button Button::create(const Value& master, const char* text, const Value& command) {
    return Button(library.call<"Button">(master, named<"text">(text), named<"command">(command)));
}

Value Canvas::draw_arc(const Coordinates& box, Options options) const {
    return draw(self.get<"create_arc">(), box, options);
}

Value Canvas::draw_line(const Coordinates& ends, Options options) const {
    return draw(self.get<"create_line">(), ends, options);
}

Value Canvas::draw_oval(const Coordinates& box, Options options) const {
    return draw(self.get<"create_oval">(), box, options);
}

Value Canvas::draw_rectangle(const Coordinates& box, Options options) const {
    return draw(self.get<"create_rectangle">(), box, options);
}

void Canvas::move(const Value& item, const Coordinates& to) const {
    self.call<"coords">(item, to.x0, to.y0, to.x1, to.y1);
}

void Canvas::clear() const {
    self.call<"delete">("all");
}

Canvas::Size Canvas::size_of(const Value& item) const {
    const Tuple box = unpack(self.call<"bbox">(item), 4);
    return {box[2] - box[0], box[3] - box[1]};
}

} // namespace live::tk
