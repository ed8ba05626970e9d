// A monochrome LED matrix: a frame to draw in, and text that scrolls through it.

#include "binding/class.h"
#include "binding/error.h"
#include "binding/exact.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "events/named_events.h"
#include "matrix/back_ends.h"
#include "matrix/font.h"
#include "platform/qt/timer.h"

namespace live::matrix {
namespace {

using pillow::Image;
using Pin = std::optional<Integer>;

constexpr const char* scroll_completed = "ON_SCROLL_COMPLETE";
constexpr double shortest_scroll_step_ms = 10.0;

/// A running scroll: a window that moves over a canvas, on which the text was drawn once.
class Scroll : public Dict {
public:
    using Dict::Dict;

    // The window's last place is the canvas width less its own. A canvas of 59 pixels under a
    // window of 32 gives 27, where the window covers columns 27 to 58 and the canvas ends at its
    // right edge.
    static Scroll over(const Image& canvas, int window_width, bool looping) {
        return Scroll(Dict::of({{"canvas", canvas},
                                {"current_x", 0},
                                {"max_x", canvas.width() - window_width},
                                {"loop", looping}})
                          .object());
    }

    Image window(int width, int height) const {
        const Value left = self["current_x"];
        return Image(self["canvas"]).crop(left, 0, left + width, height);
    }

    /// Moves the window by one pixel. False once there is nothing more to show.
    bool advance() const {
        // With `max_x` at 27, the step after 27 gives 28 and the pass is over: a looping scroll
        // goes back to 0 and returns true, any other returns false.
        const Value next = self["current_x"] + 1;
        const bool pass_is_over = next > self["max_x"];
        const bool starts_anew = pass_is_over && self["loop"].truth();
        set("current_x", starts_anew ? Value(0) : next);
        return !pass_is_over || starts_anew;
    }
};

// Runs for the SPI bus alone, before a frame or a back end is made. A width of 12 passes the
// minimum but not the multiple; 0 is a multiple of 8, so it takes the minimum test to stop it.
void check_chain(const Value& width, const Value& height, bool has_all_pins) {
    if (height != block_size) {
        throw Error(ValueError, concat("MAX7219 height must be 8 (got ", height, ")"));
    }
    // Even an empty chain has a module, and no frame narrower than one would fit it.
    if (width < block_size) {
        throw Error(ValueError, "For MAX7219: width must be at least 8");
    }
    if (width % block_size != 0) {
        throw Error(ValueError, "For MAX7219: width must be a multiple of 8");
    }
    if (!has_all_pins) {
        throw Error(ValueError, "SPI interface requires explicit mosi_pin, sclk_pin, and cs_pin");
    }
}

// Drawing changes the frame in memory, and `show` sends it to the back end; `clear` blanks both. A
// scroll is driven by the timer, whose ticks paste the next window over the whole frame and show
// it. Calls made through `dispatch` go by the Python name, so that a subclass's override is used.
class LedMatrix : public qt::Object {
public:
    using Object::Object;

    void init(const Deferred<ExactText>& bus_word, const Integer& columns, const Integer& rows,
              const Pin& mosi, const Pin& sclk, const Pin& cs, const Integer& rotation,
              const Integer& block_orientation, bool reversed, const Integer& i2c_bus,
              const Integer& i2c_address) {
        // Spaces around the word and its case do not matter: " SPI " selects the same bus as
        // "spi", and the cleaned form is the one that is stored.
        const std::string bus = lower_case(stripped(bus_word.get()));
        construct();
        bus_name = bus;
        if (bus == "spi") {
            check_chain(columns, rows, mosi && sclk && cs);
        }
        width = columns.to<int>();
        height = rows.to<int>();
        frame = Image::dark(columns, rows);
        font = Font::create();
        if (bus == "spi") {
            back_end = BackEnd(this_module().get<"_SPIBackend">()(
                named<"width">(columns), named<"height">(rows), named<"mosi_pin">(mosi),
                named<"sclk_pin">(sclk), named<"cs_pin">(cs), named<"rotate">(rotation),
                named<"block_orientation">(block_orientation),
                named<"blocks_arranged_in_reverse_order">(reversed)));
        } else if (bus == "i2c") {
            back_end = BackEnd(this_module().get<"_I2CBackend">()(
                named<"width">(columns), named<"height">(rows), named<"i2c_bus">(i2c_bus),
                named<"i2c_address">(i2c_address)));
        } else {
            throw Error(ValueError, "interface must be 'spi' or 'i2c'");
        }
        events.offer({scroll_completed});
        scrolling = false;
        brightness = 1.0;
        current_text = "";
        // The timer calls `on_scroll_tick` under its Python name, `_scroll_step`. It stands still
        // until `scroll_text` starts it.
        scroll_timer = qt::Timer::create(none, bound<"_scroll_step">());
        scroll = std::nullopt;
    }

    void set_brightness(double level) {
        // The limited level is the one kept, so after a request for 3 `get_brightness` gives 1.
        brightness = limited_brightness(level);
        back_end->set_brightness(brightness);
    }

    // `y` is an offset from the centred position, not from the top edge. Since drawing darkens
    // nothing, a second text is added to the first unless `clear` comes between them.
    void set_text(const ExactText& text, const Integer& x, const Integer& y) {
        current_text = text;
        font->draw(frame, x, centred_text_top() + y, text);
    }

    void display_text(const ExactText& text, const Integer& x, const Integer& y) const {
        dispatch<"set_text">(text, x, y);
    }

    void set_pixel(const Integer& x, const Integer& y, bool lit) const {
        // The range is tested before the conversion, so `to<int>` sees only coordinates inside the
        // frame. A pixel outside is ignored, as it reads as dark in `get_pixel`.
        if (contains(x, y)) {
            frame->set_lit(x.to<int>(), y.to<int>(), lit);
        }
    }

    bool get_pixel(const Integer& x, const Integer& y) const {
        return contains(x, y) && frame->is_lit(x.to<int>(), y.to<int>());
    }

    void clear() {
        // The frame is replaced by a new image, not wiped. The back end is cleared too, so the
        // LEDs go dark without a `show`.
        frame = Image::dark(width, height);
        current_text = "";
        back_end->clear();
    }

    void show() const { back_end->display(frame); }

    // A step of 3 ms becomes 10, and so does NaN, because `std::max` gives its first argument
    // unless the second compares greater.
    void scroll_text(const ExactText& text, double step_ms, bool looping, const Integer& gap) {
        // First, so that a speed which the timer cannot take changes nothing.
        const int interval_ms = Integer(std::max(shortest_scroll_step_ms, step_ms)).to<int>();

        // This also clears the frame and the LEDs, and it has to come before the new state is
        // stored, which it would otherwise erase.
        dispatch<"stop_scroll">();
        // The text starts beyond the first window, so it enters from the right. For a width of 32,
        // a gap of 4 and a text 23 pixels wide, it starts at column 36 on a canvas of 59.
        const Value lead_in = width.object() + gap;
        const Image canvas = Image::dark(lead_in + font->width_of(text), height);
        font->draw(canvas, lead_in, centred_text_top(), text);
        scroll = Scroll::over(canvas, width, looping);
        scrolling = true;
        // Started last, since a tick does nothing unless both the scroll and its flag are set.
        scroll_timer->start(interval_ms);
    }

    // A step that throws ends the scroll, or the timer would repeat it at every tick. `end_scroll`
    // is used because `stop_scroll` would also call the back end, which may be what failed.
    void on_scroll_tick() {
        if (!shielded([&] { take_scroll_step(); })) {
            ignoring_errors([&] { end_scroll(); });
        }
    }

    // Clears even when nothing is scrolling, so a text that was drawn by `set_text` goes as well.
    void stop_scroll() {
        end_scroll();
        dispatch<"clear">();
    }

    /// Outlines and numbers each block, to show how the blocks are turned and ordered.
    void orientation_test() const {
        dispatch<"clear">();
        const int blocks = blocks_in(width);
        for (int block = 0; block < blocks; ++block) {
            const int left = block * block_size;
            outline_block(left);
            // The digit is 5 pixels wide and fills columns 2 to 6 of the block, between the
            // outline at 0 and 7. There is room for one digit only, so block 10 shows 0.
            dispatch<"set_text">(concat((block + 1) % 10), left + 2, 0);
        }
        dispatch<"show">();
    }

    double get_brightness() const { return brightness; }
    Value get_width() const { return width; }
    Value get_height() const { return height; }
    Tuple get_size() const { return Tuple::of({width, height}); }
    Value get_text() const { return current_text; }
    bool is_scrolling() const { return scrolling; }

private:
    bool contains(const Value& x, const Value& y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    // A font 7 pixels high starts at row 0 of 8 and at row 4 of 16. Where the frame is lower than
    // the font the result is negative, and the text is cut at both edges: 4 rows give -2.
    Value centred_text_top() const { return floor_divide(height.object() - font->height(), 2); }

    // A frame narrower than a block still counts as one block; `set_pixel` then drops the part of
    // the outline that lies outside.
    void outline_block(int left) const {
        constexpr int last = block_size - 1;
        const auto light = [&](int x, int y) { set_pixel(Integer(left + x), Integer(y), true); };
        for (int i = 0; i < block_size; ++i) {
            light(i, 0);
            light(i, last);
            light(0, i);
            light(last, i);
        }
    }

    void take_scroll_step() const {
        // Held in a local, because an overridden `show` may stop the scroll and empty the member
        // while this step still needs it.
        const std::optional<Scroll> running = scroll;
        // A tick that comes after the scroll has ended finds nothing to do.
        if (!running || !scrolling) {
            return;
        }
        frame->paste(running->window(width, height), 0, 0);
        dispatch<"show">();
        if (!running->advance()) {
            // The scroll is ended before the event goes out, so a handler finds `is_scrolling`
            // false and can start the next text without having it stopped here.
            dispatch<"stop_scroll">();
            events.emit(scroll_completed);
        }
    }

    // Leaves the frame and the LEDs as they are; clearing them is what `stop_scroll` adds.
    void end_scroll() {
        scroll_timer->stop();
        scrolling = false;
        scroll = std::nullopt;
    }

    NamedEvents events{self};
    Member<Value, "interface"> bus_name{self};
    Member<int, "width"> width{self};
    Member<int, "height"> height{self};
    Member<Image, "_frame"> frame{self};
    Member<Font, "_tiny"> font{self};
    Member<BackEnd, "_backend"> back_end{self};
    Member<bool, "_is_scrolling"> scrolling{self};
    Member<double, "_last_brightness"> brightness{self}; // as last asked for
    Member<Value, "_current_text"> current_text{self};
    Member<qt::Timer, "_scroll_timer"> scroll_timer{self};
    Member<std::optional<Scroll>, "_scroll_data"> scroll{self};
};

// Whatever error the load throws becomes this RuntimeError, with the first one kept as its cause.
void load_pillow() {
    try {
        pillow::load();
    } catch (const Error& error) {
        throw Error(RuntimeError, "Pillow is required. Install with: python3 -m pip install pillow")
            .caused_by(error);
    }
}

} // namespace

// The requirements come first, so a missing package stops the load before any class is defined. As
// in a Python signature, the parameters after "*" are given by keyword. The `speed` of
// `scroll_text` is the time of a step in milliseconds, so a larger number scrolls more slowly.
LIVE_MODULE(LiveLedMatrix, module) {
    require({{"PyQt5.QtCore", {"QObject", "QTimer"}}});
    load_pillow();

    define_font(module);
    define_back_ends(module);
    Class<LedMatrix>(module, "LedMatrix", qt::Object::python_class())
        .constructor(&LedMatrix::init, {"interface",
                                        "width",
                                        "height",
                                        "*",
                                        {"mosi_pin", none},
                                        {"sclk_pin", none},
                                        {"cs_pin", none},
                                        {"rotate", 0},
                                        {"block_orientation", 90},
                                        {"blocks_arranged_in_reverse_order", true},
                                        {"i2c_bus", 1},
                                        {"i2c_address", 0x70}})
        .with(NamedEvents::declare<LedMatrix>)
        .method("set_brightness", &LedMatrix::set_brightness, {"level"})
        .method("set_text", &LedMatrix::set_text, {"text", "x", "y"})
        .method("set_pixel", &LedMatrix::set_pixel, {"x", "y", "state"})
        .method("clear", &LedMatrix::clear)
        .method("show", &LedMatrix::show)
        .method("scroll_text", &LedMatrix::scroll_text,
                {"text", {"speed", 50.0}, {"loop", false}, {"gap", 4}})
        .method("_scroll_step", &LedMatrix::on_scroll_tick)
        .method("stop_scroll", &LedMatrix::stop_scroll)
        .method("get_brightness", &LedMatrix::get_brightness)
        .method("get_size_width", &LedMatrix::get_width)
        .method("get_size_height", &LedMatrix::get_height)
        .method("get_text", &LedMatrix::get_text)
        .method("get_pixel", &LedMatrix::get_pixel, {"x", "y"})
        .method("is_scrolling", &LedMatrix::is_scrolling)
        .method("get_size", &LedMatrix::get_size)
        .method("display_text", &LedMatrix::display_text, {"text", "x", "y"})
        .method("orientation_test", &LedMatrix::orientation_test)
        .define();
    // A star import brings in these two names, and leaves out the back ends and the glyph table.
    module.add("__all__", List::of({"LedMatrix", "Tiny5x7"}));
}

} // namespace live::matrix
