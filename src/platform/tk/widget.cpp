#include "platform/tk/widget.h"

#include "binding/error.h"
#include "platform/window_side.h"

namespace live::tk {

constinit Import library{"tkinter"};

namespace {

// Tk draws a canvas through a pixmap that is this much larger than the canvas on each side.
constexpr int canvas_pixmap_margin = 30;

/// The largest width or height at which X shows the widget. Its class tells, before Tk makes it.
int largest_side_of(const Widget& widget) {
    const bool is_canvas = widget.object().is_instance(Canvas::python_class());
    return is_canvas ? largest_window_side - 2 * canvas_pixmap_margin : largest_window_side;
}

/// Whether Tk makes the size more than `largest` pixels. Any widget on the screen measures it, as
/// the screen decides how many pixels Tk's other units are. What Tk cannot read raises Tk's error.
/// None is no size: tkinter leaves it out.
bool is_beyond(int largest, const Value& size, const Value& on_screen) {
    if (size.is_none()) {
        return false;
    }
    const double exact = on_screen.call<"winfo_fpixels">(size).as<double>();
    // Tk rounds to the nearest pixel, but makes nonsense of what overflows an int.
    return exact >= largest + 1 || on_screen.call<"winfo_pixels">(size).as<int>() > largest;
}

/// Tk passes any size on, and X answers one that is too large by ending the process. What Tk cannot
/// read is the call's to refuse, or to take as none, as `place` takes "".
Dict with_checked_size(const Dict& options, int largest, const Value& on_screen) {
    for (const char* side : {"width", "height"}) {
        const Value size = options.get(side, none);
        bool too_large = false;
        ignoring_errors([&] { too_large = is_beyond(largest, size, on_screen); });
        if (too_large) {
            refuse_window_side(side, largest);
        }
    }
    return options;
}

void call_with(const Widget& widget, const Value& operation, Options options) {
    const Dict checked =
        with_checked_size(Dict::of(options), largest_side_of(widget), widget.object());
    operation.apply(Tuple::of({}), checked);
}

Value draw(const Value& operation, const Canvas::Coordinates& at, Options options) {
    return operation.apply(Tuple::of({at.x0, at.y0, at.x1, at.y1}), Dict::of(options));
}

/// A canvas's own `lower` restacks its items, not the canvas.
Value lower_widget() {
    return library.get<"Misc">().get<"lower">();
}

} // namespace

void Widget::construct(const Value& base_class, const Value& master, Options options) const {
    construct(base_class, master, Dict::of(options));
}

void Widget::construct(const Value& base_class, const Value& master, const Dict& options) const {
    // Tk has not made the widget yet, so its master measures the sizes.
    const Dict checked = with_checked_size(options, largest_side_of(*this), master);
    base_class.get<"__init__">().apply(Tuple::of({self, master}), checked);
}

void Widget::check_size(const char* side, const Value& size) const {
    const int largest = largest_side_of(*this);
    if (is_beyond(largest, size, self)) {
        refuse_window_side(side, largest);
    }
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
    call_with(*this, self.get<"configure">(), options);
}

Value Widget::background() const {
    return self.call<"cget">("bg");
}

void Widget::take_focus() const {
    self.call<"focus_set">();
}

void Widget::place(Options options) const {
    call_with(*this, self.get<"place">(), options);
}

void Widget::place_configure(const Dict& options) const {
    const Dict checked = with_checked_size(options, largest_side_of(*this), self);
    self.get<"place_configure">().apply(Tuple::of({}), checked);
}

void Widget::grid(Options options) const {
    call_with(*this, self.get<"grid">(), options);
}

void Widget::pack(Options options) const {
    call_with(*this, self.get<"pack">(), options);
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
    const Dict checked = with_checked_size(Dict::of(options), largest_window_side, master);
    return Frame(python_class().apply(Tuple::of({master}), checked));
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
