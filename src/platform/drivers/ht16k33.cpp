/*
 * Wraps the Adafruit driver for an 8x8 LED matrix. After send_only_on_show, clear and set_lit
 * change only the driver's buffer, and show sends the whole picture at once.
 */
#include "platform/drivers/ht16k33.h"

#include "binding/containers.h"
#include "binding/import.h"

namespace live::ht16k33 {

namespace {

Value driver_class() {
    return import_from("adafruit_ht16k33.matrix", "Matrix8x8");
}

} // namespace

void load() {
    // The class is dropped here. Importing it now makes a missing driver fail at load, before
    // create needs it.
    driver_class();
}

Matrix Matrix::create(const Value& bus, const Value& address) {
    return Matrix(driver_class()(bus, named<"address">(address)));
}

void Matrix::send_only_on_show() const {
    self.set<"auto_write">(false);
}

void Matrix::clear() const {
    self.call<"fill">(0);
}

void Matrix::set_lit(int x, int y, bool lit) const {
    self.set_item(Tuple::of({x, y}), lit ? 1 : 0);
}

void Matrix::show() const {
    self.call<"show">();
}

void Matrix::set_brightness(int step) const {
    // The driver takes a fraction, and refuses anything above 1.
    self.set<"brightness">(static_cast<double>(step) / full_brightness);
}

} // namespace live::ht16k33
