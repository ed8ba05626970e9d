/*
 * Puts frames on the LEDs through one of two Python drivers. Each `init` loads its driver, opens
 * the bus, creates the device, sets a first brightness and then stores the frame's size. Both
 * classes offer `display_image`, `set_brightness` and `clear`, the three methods that `BackEnd`
 * calls by name, so the caller need not know which one it holds. The SPI class hands over a whole
 * one-bit image, while the I2C class copies it pixel by pixel and then sends it.
 */
#include "matrix/back_ends.h"

#include "binding/class.h"
#include "binding/error.h"
#include "binding/member.h"
#include "binding/number.h"
#include "binding/text.h"
#include "platform/board.h"
#include "platform/drivers/ht16k33.h"
#include "platform/drivers/max7219.h"

namespace live::matrix {

namespace {

/// Turns a missing package into advice on how to get it.
void load_driver(void (*load)(), const char* advice) {
    // Only an ImportError becomes advice, with the first error as its cause. Any other error of
    // the load passes through unchanged, since installing the package would not cure it.
    try {
        load();
    } catch (const Error& error) {
        if (error.is(ImportError)) {
            throw Error(RuntimeError, advice).caused_by(error);
        }
        throw;
    }
}

/// The nearest of a chip's brightness steps, which run from 0 to `brightest`.
int step_for(double level, int brightest) {
    // With 15 as the brightest step, a level of 0.25 gives 3.75 and so step 4. NaN counts as full
    // brightness and gives 15.
    return rounded(limited_brightness(level) * brightest).to<int>();
}

/// A rotation is given in quarter turns or in degrees.
int quarter_turns(const Integer& rotation) {
    // clang-format off
    switch (rotation.clamped(-360, 360)) {
    // The clamping only brings an integer of any size into the range of the switch. Neither -360
    // nor 360 is a case, so a number beyond them still ends in the error.
    case 0: return 0;
    case 1: case 90: return 1;
    case 2: case 180: return 2;
    case 3: case 270: case -90: return 3;
    default: throw Error(ValueError, "rotate must be 0..3 or degrees (0, 90, 180, 270, -90)");
    }
    // clang-format on
}

/// The driver can turn each module by these only.
Value checked_block_orientation(const Integer& degrees) {
    // Unlike a rotation, 270 is refused here; that turn has to be given as -90.
    if (!List::of({0, 90, -90, 180}).contains(degrees)) {
        throw Error(ValueError, "block_orientation must be 0, 90, -90 or 180");
    }
    return degrees;
}

int checked_pin(const char* role, const Integer& pin, std::initializer_list<Value> choices) {
    const List valid = List::of(choices);
    // Tested before the conversion, so `to<int>` only meets one of the listed pins.
    if (!valid.contains(pin)) {
        throw Error(ValueError, concat("Invalid ", role, " pin ", pin, ". Valid pins: ", valid));
    }
    return pin.to<int>();
}

/// A chip-select pin of the other bus counts as the first of this one.
Value open_spi_on(const Integer& mosi_pin, const Integer& sclk_pin, const Integer& cs_pin) {
    const int mosi = checked_pin("MOSI", mosi_pin, {10, 20});
    const int sclk = checked_pin("SCLK", sclk_pin, {11, 21});
    const int cs = checked_pin("CS", cs_pin, {7, 8, 16, 17, 18});
    if (mosi == 10 && sclk == 11) {
        // On this bus GPIO 8 is the first chip select and GPIO 7 the second, hence 0 and 1.
        return max7219::open_spi(0, cs == 7 ? 1 : 0);
    }
    if (mosi == 20 && sclk == 21) {
        return max7219::open_spi(1, std::max(0, cs - 16));
    }
    // Pins that are valid one by one can still end here, such as MOSI 10 with SCLK 21.
    throw Error(ValueError, "MOSI and SCLK pins must belong to the same SPI bus");
}

class SpiBackEnd : public View {
public:
    using View::View;

    void init(int columns, int rows, const Integer& mosi_pin, const Integer& sclk_pin,
              const Integer& cs_pin, const Integer& rotation, const Integer& block_orientation,
              bool reversed) {
        load_driver(max7219::load, "luma.led_matrix is required for the SPI backend. "
                                   "Install with: python3 -m pip install luma.led_matrix");
        const Value spi = open_spi_on(mosi_pin, sclk_pin, cs_pin);
        // A width of 32 makes 4 modules, which may take 0 or 2 quarter turns. A single module may
        // take any, since 8 by 8 keeps its shape when turned.
        const max7219::Layout layout{blocks_in(columns), quarter_turns(rotation),
                                     checked_block_orientation(block_orientation), reversed};
        // On its side the chain would be 8 pixels wide, and no frame would fit it.
        if (layout.modules > 1 && layout.quarter_turns % 2 != 0) {
            throw Error(ValueError,
                        "rotate must be 0 or 180 degrees for a chain of more than one module");
        }
        chain = max7219::Chain::create(spi, layout);
        // The chain must exist by now, because the value is sent to it as well as stored.
        set_contrast(first_contrast);
        width = columns;
        height = rows;
    }

    void display_image(const pillow::Image& image) const { chain->display(image.in_one_bit()); }

    void set_brightness(double level) {
        set_contrast(step_for(level, max7219::Chain::full_contrast));
    }

    // Goes through `display_image` by name, so an override of that method receives the blank frame
    // too.
    void clear() const { dispatch<"display_image">(pillow::Image::dark(width, height)); }

private:
    static constexpr int first_contrast = 160;

    void set_contrast(int value) {
        contrast = value;
        chain->set_contrast(value);
    }

    Member<max7219::Chain, "_device"> chain{self};
    Member<int, "_contrast"> contrast{self};
    Member<int, "width"> width{self};
    Member<int, "height"> height{self};
};

class I2cBackEnd : public View {
public:
    using View::View;

    /// The matrix is always on the board's default pins, whichever bus is named.
    void init(int columns, int rows, const Integer& /*bus_number*/, const Integer& address) {
        // Both packages load under one guard, so that the same advice appears whichever of them is
        // missing.
        load_driver(
            [] {
                board::load_i2c();
                ht16k33::load();
            },
            "adafruit-circuitpython-ht16k33 and Blinka are required for the I2C backend. "
            "Install with: python3 -m pip install adafruit-circuitpython-ht16k33");
        bus = board::open_i2c();
        matrix = ht16k33::Matrix::create(bus, address);
        matrix->clear();
        // From here on pixel changes wait in the driver until `show`, so a frame goes out once and
        // not pixel by pixel.
        matrix->send_only_on_show();
        set_step(first_step);
        width = columns;
        height = rows;
    }

    void display_image(const pillow::Image& image) const {
        const pillow::Image frame = image.in_one_bit();
        const pillow::Pixels pixels = frame.pixels();
        // The smaller size counts on each axis. An image 16 wide on a matrix of 8 shows its left 8
        // columns, and a smaller image leaves the rest dark, as the matrix is cleared first.
        const int columns = std::min(frame.width(), width.get());
        const int rows = std::min(frame.height(), height.get());
        const ht16k33::Matrix leds = matrix;
        leds.clear();
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                leds.set_lit(x, y, pixels.is_lit(x, y));
            }
        }
        leds.show();
    }

    void set_brightness(double level) {
        set_step(step_for(level, ht16k33::Matrix::full_brightness));
    }

    void clear() const {
        matrix->clear();
        // Without this the LEDs would keep the old picture, since the driver sends nothing on its
        // own.
        matrix->show();
    }

private:
    static constexpr int first_step = 8;

    void set_step(int step) {
        brightness = step;
        matrix->set_brightness(step);
    }

    Member<Value, "_i2c"> bus{self};
    Member<ht16k33::Matrix, "_matrix"> matrix{self};
    Member<int, "_brightness"> brightness{self};
    Member<int, "width"> width{self};
    Member<int, "height"> height{self};
};

// `Self` has to supply `init` and the three methods, and `parameters` must follow the order of the
// arguments of `init`.
template <class Self>
void define_back_end(const Module& module, const char* name, const Parameters& parameters) {
    Class<Self>(module, name)
        .constructor(&Self::init, parameters)
        .method("display_image", &Self::display_image, {"img"})
        .method("set_brightness", &Self::set_brightness, {"level"})
        .method("clear", &Self::clear)
        .define();
}

} // namespace

void define_back_ends(const Module& module) {
    module.function("_coerce_rotate", &quarter_turns, {"val"});
    // These defaults are for direct callers. `LedMatrix` passes every argument by name with
    // defaults of its own, such as a block orientation of 90 where this one has 0.
    define_back_end<SpiBackEnd>(module, "_SPIBackend",
                                {"width",
                                 "height",
                                 "mosi_pin",
                                 "sclk_pin",
                                 "cs_pin",
                                 {"rotate", 0},
                                 {"block_orientation", 0},
                                 {"blocks_arranged_in_reverse_order", false}});
    define_back_end<I2cBackEnd>(module, "_I2CBackend",
                                {"width", "height", {"i2c_bus", 1}, {"i2c_address", 0x70}});
}

} // namespace live::matrix
