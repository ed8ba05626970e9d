// An HD44780 character display, on an I2C backpack or on GPIO lines.

#include "binding/class.h"
#include "binding/error.h"
#include "lcd/backpack_search.h"
#include "lcd/display.h"
#include "platform/bus_manager.h"
#include "platform/gpio.h"

#include <string>

namespace live::lcd {
namespace {

/// The package that the host has loaded the module into. It also holds the bus manager.
std::string package_of(const Module& module) {
    // A module named `a.b.LiveLCD` yields `a.b`. Only the last dot counts, so nested packages stay
    // whole. A name without a dot has no package to load the bus manager from, and ends in an
    // ImportError.
    const std::string name = module.name();
    const std::size_t last_dot = name.rfind('.');
    if (last_dot == std::string::npos) {
        throw Error(ImportError, "attempted relative import with no known parent package");
    }
    return name.substr(0, last_dot);
}

// `Backpack::configure` reads `_COMMON_PMAPS` back from the module by name, so that entry has to
// exist before the first display is created.
void add_constants(const Module& module) {
    module.add("_CLEAR", hd44780::clear_display);
    module.add("_RETURN_HOME", hd44780::return_home);
    module.add("_ENTRY_MODE_SET", hd44780::entry_mode_set);
    module.add("_DISPLAY_CONTROL", hd44780::display_control);
    module.add("_FUNCTION_SET", hd44780::function_set);
    module.add("_SET_CGRAM_ADDR", hd44780::set_cgram_address);
    module.add("_SET_DDRAM_ADDR", hd44780::set_ddram_address);
    module.add("_ENTRY_LEFT", hd44780::entry_left);
    module.add("_ENTRY_NOSHIFT", hd44780::entry_no_shift);
    module.add("_DISPLAY_ON", hd44780::display_on);
    module.add("_FUNCTION_2LINE", hd44780::function_two_lines);
    // Hands the host a plain number: `clear_delay` is 3 ms, so this is 3.
    module.add("_CLEAR_DELAY_MS", clear_delay.count());
    module.add("_COMMON_PMAPS", PinMap::common());
}

// `Display::configure` looks this class up by its name and calls it for a new holder per display.
// The attribute names have to match those in `SignalHolder`, through which the C++ side emits.
void define_signal_holder(const Module& module) {
    Class<SignalHolder>(module, "LCDSignalEmitter", qt::Object::python_class())
        .help("Signals for LCD events")
        .attribute("backlightChanged", qt::signal<bool>())
        .attribute("textWritten", qt::signal<std::string>())
        .attribute("cursorMoved", qt::signal<int, int>())
        .attribute("cleared", qt::signal<>())
        .define();
}

// Serves both transports, as either has a `write_nibble`. `Register` is a bool underneath with
// `instruction` first, so `rs` false selects an instruction and true selects data.
template <class Wires> void write_nibble(const Wires& wires, const Integer& nibble, bool rs) {
    wires.write_nibble(low_byte(nibble), Register{rs});
}

// All three end in `Display::send`, so they cancel a software reset's pending return home and wait
// after slow instructions. `low_byte` trims the number first: 0x1C0 is sent as 0xC0.
void declare_command_layer(Class<Display>& display) {
    display.method("_cmd", [](Display lcd, const Integer& v) { lcd.command(low_byte(v)); }, {"v"})
        .method("_data", [](Display lcd, const Integer& v) { lcd.data(low_byte(v)); }, {"v"})
        .method("_send",
                [](Display lcd, const Integer& value, bool rs) {
                    lcd.send(low_byte(value), Register{rs});
                },
                {"value", "rs"});
}

// These act on the expander below `Display::send`: none of them touches `_home_pending` or adds
// the wait for slow instructions. Each lambda asks for a `Backpack`, a view of the same object
// that a `Display` views.
void declare_backpack(Class<Display>& display) {
    display
        .method("_pins",
                [](const Backpack& backpack, bool rs, bool rw, bool en, const Integer& d) {
                    return backpack.outputs_for(rs, rw, en, low_byte(d));
                },
                {"rs", "rw", "en", "d"})
        .method(
            "_write_byte",
            [](const Backpack& backpack, const Integer& b) { backpack.set_outputs(low_byte(b)); },
            {"b"})
        .method(
            "_strobe",
            [](const Backpack& backpack, const Integer& base) { backpack.strobe(low_byte(base)); },
            {"base"})
        .method("_write4", write_nibble<Backpack>, {"nibble", "rs"})
        .method(
            "_hardware_reset", [](const Backpack& backpack) { backpack.reset(); }, {},
            "Reset I2C LCD to known state");
}

// The view is taken by value where a method assigns members. The copy still changes the display,
// since its members are read and written through the host object.
void declare_backpack_search(Class<Display>& display) {
    display.attribute("_COMMON_LCD_ADDRESSES", BackpackSearch::common_addresses())
        .method("_auto_detect_lcd", [](BackpackSearch search) { return search.detect(); })
        .method(
            "_find_available_address",
            [](const BackpackSearch& search, const Integer& wanted) {
                // Answers with an address only, and claims nothing: that is left to
                // `Backpack::acquire`.
                return search.free_address(wanted);
            },
            {"requested_addr"}, "Find an available I2C address for the LCD")
        .method(
            "_verify_i2c_device", [](BackpackSearch search) { return search.verify_address(); }, {},
            "Verify that an I2C device is present at the configured address");
}

void declare_parallel_port(Class<Display>& display) {
    display.method("_write4_parallel", write_nibble<ParallelPort>, {"nibble", "rs"})
        .method("_hardware_reset_parallel", [](const ParallelPort& port) { port.reset(); })
        .method("_cleanup_gpio_pins", [](ParallelPort port) { port.release(); });
}

// Registers the host's names for the display. `bound` and `dispatch` in the display's code refer
// to `clear`, `set_cursor`, `write`, `_finish_software_reset` and `_announce_cleared` as strings,
// so a renaming has to be made in both places.
void define_display(const Module& module) {
    // `_instance_count` and `_gpio_pins_used` start here on the class, where `Census` finds them
    // for all displays together. Of the constructor's defaults, `rs_pin` none selects the
    // backpack, and `address` none has `init` search for one.
    Class<Display>(module, "LiveLCD")
        .help("\n    HD44780-compatible LCD on a PCF8574 I2C backpack or on GPIO lines,"
              "\n    extended with Qt signal events and non-blocking timer delays."
              "\n    Initialization is lazy: the hardware is set up by init(), so the display"
              "\n    can be created at module level, before the Qt event loop starts."
              "\n    ")
        .attribute("_instance_count", 0)
        .attribute("_gpio_pins_used", Set())
        .constructor(&Display::configure, {{"address", none},
                                           {"cols", 16},
                                           {"rows", 2},
                                           {"pmap_index", 0},
                                           {"backlight", true},
                                           {"rs_pin", none},
                                           {"en_pin", none},
                                           {"d4_pin", none},
                                           {"d5_pin", none},
                                           {"d6_pin", none},
                                           {"d7_pin", none},
                                           {"rw_pin", none}})
        .method("init", &Display::init, {},
                "Robust init sequence. Performs hardware setup if not already done.")
        .method("cleanup", &Display::cleanup, {}, "Clean up resources used by this LCD instance")
        .method("clear", &Display::clear)
        .method("set_cursor", &Display::set_cursor, {"col", "row"})
        .method("write", &Display::write, {"text"})
        .method("write_at", &Display::write_at, {"row", "col", "text"})
        .method("create_char", &Display::create_char, {"slot", "bitmap8"})
        .method("set_backlight", &Display::set_backlight, {"on"})
        .method("is_backlight_on", &Display::is_backlight_on)
        .method("is_initialized", &Display::is_initialized)
        .method("get_rows", &Display::get_rows)
        .method("get_cols", &Display::get_cols)
        .method("set_rows", &Display::set_rows, {"rows"})
        .method("set_cols", &Display::set_cols, {"cols"})
        .method("_ensure_hardware_setup", &Display::ensure_hardware_setup, {},
                "Perform hardware setup on first use (lazy initialization)")
        .method("_software_reset", &Display::software_reset)
        .method("_finish_software_reset", &Display::finish_software_reset)
        .method("_announce_cleared", &Display::announce_cleared)
        .with(declare_command_layer)
        .with(declare_backpack)
        .with(declare_backpack_search)
        .with(declare_parallel_port)
        .define();
}

} // namespace

// Loads the platform layers before it defines anything that uses them.
LIVE_MODULE(LiveLCD, module) {
    gpio::load(module);
    bus_manager::load(package_of(module));
    // Has to precede `define_signal_holder`, which takes Qt's object class as its base and creates
    // Qt signals.
    qt::core.load();
    // Calls into the GPIO layer, so it has to follow `gpio::load`.
    gpio::select_bcm_unless_set();

    add_constants(module);
    define_signal_holder(module);
    define_display(module);
}

} // namespace live::lcd
