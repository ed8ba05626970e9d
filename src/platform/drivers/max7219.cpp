#include "platform/drivers/max7219.h"

#include "binding/import.h"

namespace live::max7219 {

namespace {

constexpr const char* devices = "luma.led_matrix.device";
constexpr const char* interfaces = "luma.core.interface.serial";

} // namespace

void load() {
    require({{devices, {"max7219"}}, {interfaces, {"spi", "noop"}}});
}

Value open_spi(int bus, int chip_select) {
    const Value no_pins = import_from(interfaces, "noop")();
    return import_from(interfaces, "spi")(named<"port">(bus), named<"device">(chip_select),
                                          named<"gpio">(no_pins));
}

Chain Chain::create(const Value& spi, const Layout& layout) {
    return Chain(import_from(devices, "max7219")(
        spi, named<"cascaded">(layout.modules), named<"rotate">(layout.quarter_turns),
        named<"block_orientation">(layout.block_orientation),
        named<"blocks_arranged_in_reverse_order">(layout.reversed)));
}

void Chain::set_contrast(int contrast) const {
    self.call<"contrast">(contrast);
}

void Chain::display(const pillow::Image& image) const {
    self.call<"display">(image);
}

} // namespace live::max7219
