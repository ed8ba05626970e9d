/*
 * Copies the calibration between the joystick's six voltage attributes and a dictionary with the
 * same names. One key list drives the export, the check for missing keys and the import, so the
 * three stay in step.
 */
#include "joystick/calibration.h"

#include "binding/number.h"
#include "binding/text.h"
#include "joystick/error.h"

namespace live::joystick {

namespace {

List keys() {
    return List::of({"x_min", "x_center", "x_max", "y_min", "y_center", "y_max"});
}

// Converts all six values before `load` stores the first, so that a bad `y_max` leaves `x_min` as
// it was.
std::vector<Entry> converted(const Dict& data) {
    std::vector<Entry> entries;
    try {
        for (const Value& key : keys()) {
            entries.push_back({key, to_float(data[key])});
        }
    } catch (const Error& cause) {
        throw error(concat("Invalid calibration data: ", cause)).caused_by(cause);
    }
    return entries;
}

} // namespace

void Calibration::set(const AxisRange& x, const AxisRange& y) {
    set_centres(x.centre, y.centre);
    x_min = x.lowest;
    x_max = x.highest;
    y_min = y.lowest;
    y_max = y.highest;
}

void Calibration::set_centres(double x, double y) {
    x_center = x;
    y_center = y;
}

Dict Calibration::to_dict() const {
    Dict data;
    for (const Value& key : keys()) {
        data.set(key, self.get(key));
    }
    return data;
}

void Calibration::load(const Dict& data) const {
    // Keys beyond the six are ignored.
    for (const Value& key : keys()) {
        if (!data.contains(key)) {
            throw error(concat("Missing calibration keys. Required: ", keys()));
        }
    }
    for (const auto& [key, volts] : converted(data)) {
        self.set(key, volts);
    }
}

} // namespace live::joystick
