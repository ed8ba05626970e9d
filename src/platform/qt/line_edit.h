#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

class LineEdit : public Widget {
public:
    using Widget::Widget;
    static Value python_class() { return widgets.get<"QLineEdit">(); }

    Value text() const { return self.call<"text">(); }
    void set_read_only(const Value& read_only) const { self.call<"setReadOnly">(read_only); }
    void set_masked(bool masked) const {
        self.call<"setEchoMode">(python_class().get(masked ? "Password" : "Normal"));
    }
};

} // namespace live::qt
