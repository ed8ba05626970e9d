// Tk, through the host's `tkinter`.
#pragma once

#include "binding/containers.h"
#include "binding/import.h"

#include <vector>

namespace live::tk {

extern Import library;

/// Tk's options for one call: `{{"x", 10}, {"y", 20}}`.
using Options = std::initializer_list<Entry>;

class Widget : public View {
public:
    using View::View;

    /// Runs the constructor of the Tk class that a component derives from.
    void construct(const Value& base_class, const Value& master, Options options) const;
    void construct(const Value& base_class, const Value& master, const Dict& options) const;
    void destroy() const;

    /// Refuses a width or height that Tk cannot read, with Tk's own error, and one at which showing
    /// the widget would end the process. None is no size. The calls below check the sizes they are
    /// given, but leave what Tk cannot read to Tk; this is for a size to check before it is kept.
    void check_size(const char* side, const Value& size) const;
    /// The same for a placement's options, with what Tk keeps of the placement in effect, as
    /// `place_configure` judges them. "" and None are no size there.
    void check_placement(const Dict& options) const;

    Widget master() const;
    /// All children of the widget's parent, itself included, from the back to the front.
    std::vector<Widget> siblings() const;

    void configure(Options options) const;
    Value background() const;
    void take_focus() const;

    /// Judges the size that the options give the widget, relative sizes included, as its master
    /// is now; a master that grows later is left to Tk. This is for a widget that is never placed
    /// with relative sizes but as given here, so what Tk keeps of its placement is not looked at.
    void place(Options options) const;
    /// Tk's own placement, even where the widget's class overrides `place`. The size is judged
    /// with what Tk keeps of the placement in effect, such as a user's relative width.
    void place_configure(const Dict& options) const;
    void grid(Options options) const;
    void pack(Options options = {}) const;
    void forget_packing() const;
    /// Stops the widget from shrinking or growing to fit what is packed into it.
    void keep_size_when_packing() const;

    void place_at(const Value& x, const Value& y, const Value& width, const Value& height) const;
    /// `cell` is a pair: the column, then the row.
    void grid_at(const Value& cell) const;

    /// Has Tk lay out now what it would lay out when next idle, such as a new placement.
    void update_geometry() const;

    // In pixels, as Tk last laid the widget out. Until it has, the size is 1 by 1.
    int shown_y() const;
    int shown_width() const;
    int shown_height() const;

    void send_to_back() const;
    void send_behind(const Widget& sibling) const;

    /// Tk holds the handler, and so its object, until the widget is destroyed.
    void bind(const char* sequence, const Value& handler) const;
    /// Calls back once, and gives the timer's identifier.
    Value after(const Value& milliseconds, const Value& callback) const;
    /// Does nothing to a timer that has already fired.
    void cancel(const Value& timer) const;
};

class Event : public View {
public:
    using View::View;

    /// The pointer's distance from the widget's left edge.
    Value x() const { return self.get<"x">(); }
};

class Frame : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return library.get<"Frame">(); }
    static Frame create(const Value& master, Options options);
};

class Button : public Widget {
public:
    using Widget::Widget;
    static Button create(const Value& master, const char* text, const Value& command);
};

class Canvas : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return library.get<"Canvas">(); }

    struct Size {
        Value width;
        Value height;
    };

    /// An item's two ends, or two opposite corners of its box.
    struct Coordinates {
        Value x0;
        Value y0;
        Value x1;
        Value y1;
    };

    // Each gives the new item's identifier.
    Value draw_arc(const Coordinates& box, Options options) const;
    Value draw_line(const Coordinates& ends, Options options) const;
    Value draw_oval(const Coordinates& box, Options options) const;
    Value draw_rectangle(const Coordinates& box, Options options) const;

    void move(const Value& item, const Coordinates& to) const;
    void clear() const;

    /// The size of an item's bounding box.
    Size size_of(const Value& item) const;
};

} // namespace live::tk
