// Tk, through the host's `tkinter`.
#pragma once

#include "binding/containers.h"
#include "binding/import.h"

namespace live::tk {

extern Import library;

/// Tk's options for one call: `{{"x", 10}, {"y", 20}}`.
using Options = std::initializer_list<Entry>;

class Widget : public View {
public:
    using View::View;

    void configure(Options options) const;
    void place(Options options) const;
    void grid(Options options) const;

    void place_at(const Value& x, const Value& y, const Value& width, const Value& height) const;
    /// `cell` is a pair: the column, then the row.
    void grid_at(const Value& cell) const;

protected:
    /// Runs the constructor of the Tk class that the component derives from.
    void construct(const Value& base_class, const Value& master, Options options) const;
};

class Frame : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return library.get<"Frame">(); }
};

class Canvas : public Widget {
public:
    using Widget::Widget;

    struct Size {
        Value width;
        Value height;
    };

    /// The size of an item's bounding box.
    Size size_of(const Value& item) const;
};

} // namespace live::tk
