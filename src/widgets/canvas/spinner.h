#pragma once

#include "binding/member.h"
#include "binding/module.h"
#include "platform/tk/widget.h"

namespace live {

/// `BaseLoader`: a canvas that is drawn anew on each tick of a Tk timer. A style is a subclass
/// that draws one picture.
class Spinner : public tk::Canvas {
public:
    using Canvas::Canvas;

    static constexpr int default_delay_ms = 100;

    /// Puts `BaseLoader`, its styles and `create_loader` into the module.
    static void define(const Module& module);

    /// A spinner in the style that the word names, neither started nor placed.
    static Spinner create(const Value& frame, const Value& style_word, const Value& width,
                          const Value& height, const Value& cell, const Value& delay_ms);

    /// Starts the spinner, at this place unless it has a grid cell.
    void start_at(const Value& x, const Value& y, const Value& new_width, const Value& new_height);

private:
    void init(const Value& frame, const Value& delay_ms, const Dict& options);
    void tick();
    void start() const;
    void stop();
    void cancel_tick();

    Member<Value, "delay"> delay{self};
    Member<Value, "angle"> angle{self};
    Member<Value, "after_id"> next_tick{self}; // none while idle

    // Whoever creates the spinner sets these before starting it.
    Member<Value, "pos_x"> pos_x{self};
    Member<Value, "pos_y"> pos_y{self};
    Member<Value, "width"> width{self};
    Member<Value, "height"> height{self};
    Member<Value, "rowCol"> cell{self}; // none for absolute placement
};

} // namespace live
