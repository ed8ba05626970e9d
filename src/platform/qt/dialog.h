// A dialog, and the layouts that arrange it.
#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

class Dialog : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return widgets.get<"QDialog">(); }

    /// Shows the dialog modally, in an event loop of its own. True where it was accepted.
    bool run() const { return self.call<"exec_">().truth(); }
    void accept() const { self.call<"accept">(); }
};

class BoxLayout : public Object {
public:
    using Object::Object;
    static BoxLayout column_on(const Widget& owner) {
        return BoxLayout(widgets.call<"QVBoxLayout">(owner));
    }
    static BoxLayout row() { return BoxLayout(widgets.call<"QHBoxLayout">()); }

    void add(const Widget& widget) const { self.call<"addWidget">(widget); }
    void add(const BoxLayout& inner) const { self.call<"addLayout">(inner); }
};

} // namespace live::qt
