#include "platform/tk/widget.h"

#include "binding/error.h"
#include "binding/number.h"
#include "platform/window_side.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace live::tk {

constinit Import library{"tkinter"};

namespace {

// Tk draws a canvas through a pixmap that is this much larger than the canvas on each side.
constexpr int canvas_pixmap_margin = 30;
// Any size beyond this is beyond every side that X shows, and a double still holds it exactly.
constexpr std::int64_t far_beyond = std::int64_t{1} << 40;

/// The largest width or height at which X shows the widget. Its class tells, before Tk makes it.
int largest_side_of(const Widget& widget) {
    const bool is_canvas = widget.object().is_instance(Canvas::python_class());
    return is_canvas ? largest_window_side - 2 * canvas_pixmap_margin : largest_window_side;
}

/// Rounds a number of pixels as Tk does: halves away from zero.
double rounded_as_tk(double pixels) {
    return std::trunc(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

/// How many pixels Tk makes of a size. A number is judged without asking Tk. Tk measures any other
/// size itself, on the screen of `on_screen`, as the screen decides how many pixels its other units
/// are, and raises its own error for one that it cannot read. None is no size.
double pixels_of(const Value& size, const Value& on_screen) {
    if (size.is_none()) {
        return 0;
    }
    if (size.is_int()) {
        return static_cast<double>(Integer(size).clamped(-far_beyond, far_beyond));
    }
    if (size.is_float()) {
        return rounded_as_tk(size.as<double>());
    }
    const double exact = on_screen.call<"winfo_fpixels">(size).as<double>();
    // Tk makes nonsense of a rounding that overflows an int.
    return std::abs(exact) > largest_window_side + 1
               ? exact
               : on_screen.call<"winfo_pixels">(size).as<double>();
}

/// What measures the sizes of a widget that Tk has not made yet: its master, or else tkinter's
/// default root, which the widget will belong to. None if there is neither.
Value measure_for(const Value& master) {
    const Value tkinter = library.object();
    if (!master.is_none() || !tkinter.has<"_default_root">()) { // `NoDefaultRoot()` deletes it
        return master;
    }
    return tkinter.get<"_default_root">();
}

/// Whether a test of sizes holds, taking one that Tk cannot read as no reason to refuse: the call
/// that it is passed to refuses it in Tk's own words, or takes it as no size, as `place` takes "".
template <class Test> bool holds_if_readable(const Test& test) {
    bool holds = false;
    ignoring_errors([&] { holds = test(); });
    return holds;
}

/// Tk passes any size on, and X answers one that is too large by ending the process.
Dict with_checked_size(const Dict& options, int largest, const Value& on_screen) {
    for (const char* side : {"width", "height"}) {
        if (holds_if_readable(
                [&] { return pixels_of(options.get(side, none), on_screen) > largest; })) {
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

int master_width(const Value& master) {
    return std::max(master.call<"winfo_width">().as<int>(),
                    master.call<"winfo_reqwidth">().as<int>());
}

int master_height(const Value& master) {
    return std::max(master.call<"winfo_height">().as<int>(),
                    master.call<"winfo_reqheight">().as<int>());
}

/// One side of a placement: its absolute size, its size relative to the master's, and the master's.
/// Before Tk first lays the master out, the master's size is the one it asks for.
struct PlacedSide {
    const char* absolute;
    const char* relative;
    int (*master_size)(const Value& master);
};

constexpr PlacedSide placed_sides[] = {{"width", "relwidth", master_width},
                                       {"height", "relheight", master_height}};

/// A placement's options, and what Tk keeps of the placement in effect where they leave an option
/// out, if that is to be looked at.
class Placement {
public:
    enum Behind { nothing, placement_in_effect };

    Placement(const Widget& widget, const Dict& options, Behind behind)
        : widget_(widget), options_(options), behind_(behind) {}

    /// Whether the placement may change the size of that side.
    bool changes(const PlacedSide& side) const {
        return options_.contains(side.absolute) || options_.contains(side.relative) ||
               options_.contains("in_");
    }

    /// The size that the placement gives that side. A master that grows later is Tk's own matter.
    double size(const PlacedSide& side) const {
        const double absolute = pixels_of(option(side.absolute), widget_.object());
        const Value relative = option(side.relative);
        if (relative.is_none()) {
            return absolute;
        }
        const double fraction = to_float(relative);
        return fraction == 0 ? absolute
                             : absolute + rounded_as_tk(fraction * side.master_size(master()));
    }

private:
    /// As given, or else as placed now: tkinter leaves None out. "" is none, as Tk takes it.
    Value option(const char* name) const {
        Value value = options_.get(name, none);
        if (value.is_none()) {
            value = placed_now(name);
        }
        return value == "" ? none : value;
    }

    Value master() const {
        Value in = options_.get("in_", none);
        if (in.is_none()) {
            in = placed_now("in");
        }
        return in.is_none() ? widget_.master().object() : in;
    }

    /// One option of the placement in effect, None if it has none. Tk is asked once, and only
    /// where the options leave something out.
    Value placed_now(const char* name) const {
        if (behind_ == nothing) {
            return none;
        }
        if (!placed_now_) {
            placed_now_ = Dict(widget_.object().call<"place_info">());
        }
        return placed_now_->get(name, none);
    }

    const Widget& widget_;
    const Dict& options_;
    Behind behind_;
    mutable std::optional<Dict> placed_now_;
};

/// What a check does with a size that Tk cannot read.
enum class Unreadable {
    refused,      // in Tk's words, as a size that is to be kept
    left_to_call, // which refuses it in Tk's words, or takes it as none
};

void check_placement(const Placement& placement, int largest, Unreadable unreadable) {
    for (const PlacedSide& side : placed_sides) {
        const auto too_large = [&] {
            return placement.changes(side) && placement.size(side) > largest;
        };
        if (unreadable == Unreadable::refused ? too_large() : holds_if_readable(too_large)) {
            refuse_window_side(side.absolute, largest);
        }
    }
}

void place_with(const Widget& widget, const Value& operation, const Dict& options,
                Placement::Behind behind) {
    check_placement(Placement(widget, options, behind), largest_side_of(widget),
                    Unreadable::left_to_call);
    operation.apply(Tuple::of({}), options);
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
    const Dict checked = with_checked_size(options, largest_side_of(*this), measure_for(master));
    base_class.get<"__init__">().apply(Tuple::of({self, master}), checked);
}

void Widget::check_size(const char* side, const Value& size) const {
    const int largest = largest_side_of(*this);
    if (pixels_of(size, self) > largest) {
        refuse_window_side(side, largest);
    }
}

void Widget::check_placement(const Dict& options) const {
    tk::check_placement(Placement(*this, options, Placement::placement_in_effect),
                        largest_side_of(*this), Unreadable::refused);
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
    place_with(*this, self.get<"place">(), Dict::of(options), Placement::nothing);
}

void Widget::place_configure(const Dict& options) const {
    place_with(*this, self.get<"place_configure">(), options, Placement::placement_in_effect);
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
    const Dict checked =
        with_checked_size(Dict::of(options), largest_window_side, measure_for(master));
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
