#include "widgets/canvas/spinner.h"

#include "binding/class.h"
#include "binding/error.h"
#include "binding/text.h"

#include <array>

namespace live {

namespace {

constexpr int degrees_per_tick = 5;

/// Angles are in degrees, counter-clockwise from three o'clock. The box ignores the canvas's size.
void draw_arc(const tk::Canvas& canvas, const Value& start, int extent) {
    canvas.draw_arc({10, 10, 90, 90}, {{"start", start}, {"extent", extent}, {"style", "arc"}});
}

void draw_ring(const tk::Canvas& canvas, const Value& angle) {
    draw_arc(canvas, angle, 180);
}

void draw_dual_ring(const tk::Canvas& canvas, const Value& angle) {
    draw_arc(canvas, angle, 90);
    draw_arc(canvas, angle + 180, 90);
}

void draw_circle(const tk::Canvas& canvas, const Value& angle) {
    draw_arc(canvas, angle, 359);
}

void draw_bars(const tk::Canvas& canvas, const Value& /*angle*/) {
    constexpr std::array<double, 3> heights{30, 20, 30};
    constexpr double width = 10;
    constexpr double gap = 5;
    constexpr double width_of_all = heights.size() * (width + gap) - gap;

    double left = (canvas.shown_width() - width_of_all) / 2;
    for (const double height : heights) {
        const double top = (canvas.shown_height() - height) / 2;
        canvas.draw_rectangle({left, top, left + width, top + height}, {{"fill", "black"}});
        left += width + gap;
    }
}

struct Style {
    const char* word;
    const char* class_name;
    void (*draw)(const tk::Canvas& canvas, const Value& angle);
};

constexpr std::array<Style, 4> styles{{{"Ring", "RingLoader", draw_ring},
                                       {"DualRing", "DualRingLoader", draw_dual_ring},
                                       {"Facebook", "FacebookLoader", draw_bars},
                                       {"Circle", "CircleLoader", draw_circle}}};

Value class_of_style(const Value& word) {
    for (const Style& style : styles) {
        if (word == style.word) {
            return this_module().object().get(style.class_name);
        }
    }
    throw Error(ValueError, concat("Unknown loader type: ", word));
}

} // namespace

void Spinner::define(const Module& module) {
    const auto draw_no_style = [](const View& /*spinner*/) {
        throw Error(error_class(NotImplementedError)());
    };
    const auto on_destroy = [](Spinner spinner, const tk::Event&) { spinner.cancel_tick(); };
    const Value base =
        Class<Spinner>(module, "BaseLoader", python_class())
            .constructor(&Spinner::init, {"frame", {"delay", default_delay_ms}, "**kwargs"})
            .method("update_spinner", &Spinner::tick)
            .method("draw_loader", draw_no_style)
            .method("start", &Spinner::start)
            .method("stop", &Spinner::stop)
            .method("_on_destroy", on_destroy, {"event"})
            .define();

    for (const Style& style : styles) {
        const auto draw = [&style](const Spinner& spinner) { style.draw(spinner, spinner.angle); };
        Class<Spinner>(module, style.class_name, base).method("draw_loader", draw).define();
    }

    module.function(
        "create_loader", create,
        {"frame", "loader_type", "width", "height", "rowCol", {"delay", default_delay_ms}});
}

Spinner Spinner::create(const Value& frame, const Value& style_word, const Value& width,
                        const Value& height, const Value& cell, const Value& delay_ms) {
    Spinner spinner(class_of_style(style_word)(frame, named<"width">(width),
                                               named<"height">(height), named<"delay">(delay_ms)));
    spinner.cell = cell;
    return spinner;
}

void Spinner::start_at(const Value& x, const Value& y, const Value& new_width,
                       const Value& new_height) {
    pos_x = x;
    pos_y = y;
    width = new_width;
    height = new_height;
    dispatch<"start">();
}

void Spinner::init(const Value& frame, const Value& delay_ms, const Dict& options) {
    construct(python_class(), frame, options);
    delay = delay_ms;
    angle = 0;
    next_tick = none;
    // Tk's timers outlive their widget, and complain when they find it gone.
    bind("<Destroy>", bound<"_on_destroy">());
}

void Spinner::tick() {
    clear();
    dispatch<"draw_loader">();
    angle = (angle + degrees_per_tick) % 360;
    cancel_tick(); // or a tick that the host runs by hand would start a cycle that nothing stops
    next_tick = after(delay, bound<"update_spinner">());
}

void Spinner::start() const {
    if (next_tick->is_none()) {
        dispatch<"update_spinner">();
    }
    if (cell->is_none()) {
        // Tk keeps a relative size that the host's `place` may have given the canvas.
        check_placement(Dict::of({{"width", width}, {"height", height}}));
        place({{"x", pos_x}, {"y", pos_y}, {"width", width}, {"height", height}});
    } else {
        grid_at(cell);
    }
}

void Spinner::stop() {
    cancel_tick();
    clear();
}

void Spinner::cancel_tick() {
    if (next_tick->truth()) {
        cancel(next_tick);
        next_tick = none;
    }
}

} // namespace live
