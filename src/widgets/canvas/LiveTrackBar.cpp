// A horizontal slider, drawn on a Tk canvas that fills the frame which the host gives it.

#include "binding/error.h"
#include "binding/text.h"
#include "platform/host.h"
#include "platform/tk/widget.h"
#include "widgets/canvas/stacking.h"
#include "widgets/canvas/tk_component.h"

#include <cmath>
#include <string_view>

namespace live {
namespace {

constexpr TkComponent::Property properties[] = {{"id", "id"},
                                                {"backColor", "back_color"},
                                                {"foreColor", "fore_color"},
                                                {"minimum", "minimum"},
                                                {"maximum", "maximum"},
                                                {"step", "step"},
                                                {"value", "minimum", "value"},
                                                {"type", "type", "type"},
                                                {"posX", "pos_x", "pos_x"},
                                                {"posY", "pos_y", "pos_y"},
                                                {"width", "width", "width"},
                                                {"height", "height", "height"},
                                                {"zIndex", "zIndex", "zIndex"}};

// The numbers stay the host's own objects, so the arithmetic and its errors are Python's.
class TrackBar : public TkComponent {
public:
    explicit TrackBar(Value object) : TkComponent(std::move(object), properties) {}

    void init(const Arguments& given) {
        const Value first_background = host::rgba_to_rgb(given["back_color"]);
        const Value thumb_color = host::rgba_to_rgb(given["fore_color"]);
        const Value track_color = host::rgba_to_rgb(given["back_color"]);
        const tk::Widget frame(given["frame"]);
        canvas.construct(tk::Canvas::python_class(), frame,
                         {{"bg", first_background},
                          {"highlightthickness", 0},
                          {"borderwidth", 0},
                          {"relief", "flat"},
                          {"width", given["width"]},
                          {"height", given["height"]}});
        keep(given, {"id", "minimum", "maximum", "step", "rowCol"});
        seed_properties(given);
        radius = 10;
        track_thickness = 5;
        dispatch<"draw_track_and_thumb">(track_color, thumb_color);

        if (cell->is_none()) {
            frame.place_at(pos_x, pos_y, width, height);
        } else {
            frame.grid_at(cell);
        }
        canvas.pack();
        canvas.configure({{"bg", frame.background()}});
        canvas.bind("<Button-1>", bound<"click">());
        canvas.bind("<B1-Motion>", bound<"drag">());
    }

    void draw(const Value& track_color, const Value& thumb_color) {
        const Value x = dispatch<"calculate_thumb_x">(value);
        track = canvas.draw_line(track_ends(), {{"fill", track_color}, {"width", track_thickness}});
        thumb = canvas.draw_oval(thumb_box(x), {{"fill", thumb_color}, {"outline", ""}});
    }

    /// Off the track for a number outside the range.
    Value position_of(const Value& number) const {
        return radius + (number - minimum) / (maximum - minimum) * travel();
    }

    void follow_pointer(const tk::Event& event) const { dispatch<"move_thumb">(event.x()); }

    void move_thumb(const Value& wanted_x) {
        const Value x = on_track(wanted_x);
        canvas.move(thumb, thumb_box(x));
        value = minimum + (x - radius) / travel() * (maximum - minimum);
    }

    void set(const Value& number) {
        value = number;
        dispatch<"move_thumb">(position_of(number));
    }

    void update_progress(const Value& number) const {
        const Value capped = maximum < number ? maximum.get() : number;
        dispatch<"set">(minimum > capped ? minimum.get() : capped);
    }

    void step_progress() const { dispatch<"set">(value + step); }

    void set_zindex() const { restack(canvas, z_index); }

private:
    void store(const Property& property, const Value& new_value) override {
        const std::string_view key = property.key;
        if (key == "value") {
            dispatch<"set">(new_value); // which keeps it in the range, and the thumb with it
            return;
        }
        // A size that cannot be shown is refused before it is stored, so that the thumb keeps to
        // the track that is there.
        if (key == "width" || key == "height") {
            check_size(property.key, new_value);
        }
        TkComponent::store(property, new_value);
    }

    /// The track and the thumb are drawn at coordinates worked out from the size: a text breaks
    /// the arithmetic, and Tk takes no NaN for a coordinate.
    void check_size(const char* side, const Value& size) const {
        canvas.check_size(side, size);
        if (!size.is_number() || std::isnan(size.as<double>())) {
            throw Error(ValueError, concat(side, " must be a number of pixels, not ", size));
        }
    }

    void show(const Property& property) override {
        const std::string_view key = property.key;
        const bool resized = key == "width" || key == "height";
        if (resized || key == "posX" || key == "posY") {
            canvas.master().place_at(pos_x, pos_y, width, height);
        }
        if (resized) {
            canvas.configure({{"width", width}, {"height", height}});
            canvas.move(track, track_ends());
            canvas.move(thumb, thumb_box(on_track(position_of(value))));
        }
    }

    /// How far the thumb's centre can move.
    Value travel() const { return width - 2 * radius; }

    /// On a bar narrower than its thumb, the left end wins.
    Value on_track(const Value& x) const {
        const Value right_end = width - radius;
        const Value capped = x < right_end ? x : right_end;
        return capped > radius ? capped : radius.get();
    }

    tk::Canvas::Coordinates track_ends() const {
        const Value y = height / 2;
        return {radius, y, width - radius, y};
    }

    tk::Canvas::Coordinates thumb_box(const Value& x) const {
        const Value y = height / 2;
        return {x - radius, y - radius, x + radius, y + radius};
    }

    tk::Canvas canvas{self};
    Member<Value, "minimum"> minimum{self};
    Member<Value, "maximum"> maximum{self};
    Member<Value, "step"> step{self};
    Member<Value, "value"> value{self};
    Member<Value, "pos_x"> pos_x{self};
    Member<Value, "pos_y"> pos_y{self};
    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
    Member<Value, "rowCol"> cell{self}; // none for absolute placement
    Member<Value, "zIndex"> z_index{self};
    Member<Value, "pointer_radius"> radius{self};
    Member<Value, "line_height"> track_thickness{self};
    Member<Value, "_track"> track{self};
    Member<Value, "thumb"> thumb{self};
};

} // namespace

LIVE_MODULE(LiveTrackBar, module) {
    tk::library.load();
    require({{"tkinter", {"ttk"}}});
    host::load_utilities(module);

    Class<TrackBar>(module, "LiveTrackBar", tk::Canvas::python_class())
        .constructor(&TrackBar::init, {"frame",
                                       "id",
                                       "back_color",
                                       "fore_color",
                                       "text_font",
                                       "width",
                                       "height",
                                       "type",
                                       "pos_x",
                                       "pos_y",
                                       "minimum",
                                       "maximum",
                                       "step",
                                       "zIndex",
                                       {"rowCol", none}})
        .method("draw_track_and_thumb", &TrackBar::draw, {"line_color", "pointer_color"})
        .method("calculate_thumb_x", &TrackBar::position_of, {"value"})
        .method("click", &TrackBar::follow_pointer, {"event"})
        .method("drag", &TrackBar::follow_pointer, {"event"})
        .method("move_thumb", &TrackBar::move_thumb, {"x"})
        .method("set", &TrackBar::set, {"value"})
        .method("update_progress", &TrackBar::update_progress, {"value"})
        .method("step_progress", &TrackBar::step_progress)
        .with(TkComponent::declare_protocol<TrackBar>)
        .define();
}

} // namespace live
