// Qt's date-time, and the widgets that edit its two halves.
#pragma once

#include "platform/qt/widget.h"

namespace live::qt {

class DateTime : public View {
public:
    using View::View;
    /// An invalid date-time, whose text is empty.
    DateTime() : View(python_class()()) {}
    static Value python_class() { return core.get<"QDateTime">(); }

    static DateTime now() { return DateTime(python_class().call<"currentDateTime">()); }
    static DateTime of(const Value& date, const Value& time) {
        return DateTime(python_class()(date, time));
    }
    /// Invalid where the text does not have the format.
    static DateTime parse(const Value& text, const char* format) {
        return DateTime(python_class().call<"fromString">(text, format));
    }

    Value date() const { return self.call<"date">(); }
    Value time() const { return self.call<"time">(); }
    Value text(const char* format) const { return self.call<"toString">(format); }

    static constexpr const char* kind_name = "QDateTime";
    static bool accepts(const Value& value) { return value.is_instance(python_class()); }
};

class Calendar : public Widget {
public:
    using Widget::Widget;
    static Calendar create(const Widget& parent) {
        return Calendar(widgets.call<"QCalendarWidget">(parent));
    }

    void set_grid_visible(bool visible) const { self.call<"setGridVisible">(visible); }
    Value date() const { return self.call<"selectedDate">(); }
    void set_date(const Value& date) const { self.call<"setSelectedDate">(date); }
};

class TimeEdit : public Widget {
public:
    using Widget::Widget;
    static TimeEdit create(const Widget& parent) {
        return TimeEdit(widgets.call<"QTimeEdit">(parent));
    }

    void set_format(const char* format) const { self.call<"setDisplayFormat">(format); }
    Value time() const { return self.call<"time">(); }
    void set_time(const Value& time) const { self.call<"setTime">(time); }
};

} // namespace live::qt
