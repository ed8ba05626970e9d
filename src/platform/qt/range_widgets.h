// The widgets that show a whole number between a minimum and a maximum.
#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

class RangeWidget : public Widget {
public:
    using Widget::Widget;

    int value() const { return self.call<"value">().as<int>(); }
    int minimum() const { return self.call<"minimum">().as<int>(); }
    int maximum() const { return self.call<"maximum">().as<int>(); }

    bool is_out_of_range(const Value& value) const {
        const int lowest = minimum();
        const int highest = maximum();
        return value < lowest || value > highest;
    }

    void set_value(const Value& value) const { self.call<"setValue">(value); }
    void set_range(const Value& minimum, const Value& maximum) const {
        self.call<"setRange">(minimum, maximum);
    }

    Signal<"valueChanged", int> value_changed{self};
};

class ProgressBar : public RangeWidget {
public:
    using RangeWidget::RangeWidget;
    static Value python_class() { return widgets.get<"QProgressBar">(); }

    void set_text_visible(bool visible) const { self.call<"setTextVisible">(visible); }
};

class SpinBox : public RangeWidget {
public:
    using RangeWidget::RangeWidget;
    static Value python_class() { return widgets.get<"QSpinBox">(); }

    void set_step(const Value& step) const { self.call<"setSingleStep">(step); }
};

} // namespace live::qt
