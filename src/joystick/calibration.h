#pragma once

#include "binding/containers.h"
#include "binding/member.h"
#include "joystick/axis.h"

namespace live::joystick {

/// A second view of the joystick: the three voltages of each axis.
class Calibration : public View {
public:
    using View::View;

    AxisRange x() const { return {x_min, x_center, x_max}; }
    AxisRange y() const { return {y_min, y_center, y_max}; }
    void set(const AxisRange& x, const AxisRange& y);
    void set_centres(double x, double y);

    /// A new dictionary of the six members, by their names.
    Dict to_dict() const;
    /// Takes all six values of such a dictionary, or none of them.
    void load(const Dict& data) const;

private:
    Member<double, "x_min"> x_min{self};
    Member<double, "x_center"> x_center{self};
    Member<double, "x_max"> x_max{self};
    Member<double, "y_min"> y_min{self};
    Member<double, "y_center"> y_center{self};
    Member<double, "y_max"> y_max{self};
};

} // namespace live::joystick
