#pragma once

#include "widgets/protocol/property_widget.h"

namespace live {

/// A widget with a `set_range`, and with "minimum" and "maximum" in its tree. A change of one
/// bound takes the other from the tree.
class RangedWidget : public PropertyWidget {
public:
    using PropertyWidget::PropertyWidget;

    void follow_minimum(const Value& minimum) const {
        dispatch<"set_range">(minimum, properties.get()["maximum"]);
    }

    void follow_maximum(const Value& maximum) const {
        dispatch<"set_range">(properties.get()["minimum"], maximum);
    }
};

} // namespace live
