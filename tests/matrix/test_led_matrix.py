import math
import sys
import weakref

import pytest
from LiveLedMatrix import LedMatrix, Tiny5x7
from PIL import Image
from sim import i2c
from sim.parts.ht16k33 import Ht16k33Matrix
from sim.parts.max7219 import Max7219Chain
from support import run_host

PINS = {"mosi_pin": 10, "sclk_pin": 11, "cs_pin": 8}
pytestmark = pytest.mark.usefixtures("qapp")


def on_spi(modules=4, **options):
    chain = Max7219Chain(modules)
    return LedMatrix(" SPI ", 8 * modules, 8, **PINS, **options), chain


def on_i2c(width=8, height=8):
    part = Ht16k33Matrix(0x71)
    return LedMatrix("i2c", width, height, i2c_bus=7, i2c_address=0x71), part


def picture(part):
    return ["".join(".#"[dot] for dot in row) for row in part.dots]


def lit(part):
    return {(x, y) for y, row in enumerate(part.dots) for x, dot in enumerate(row) if dot}


def drawn(text, position=(0, 0), spacing=1):
    image = Image.new("1", (16, 8))
    Tiny5x7(spacing).draw(image, position, text)
    return {(x, y) for x in range(16) for y in range(8) if image.getpixel((x, y))}


def test_the_font_measures_and_draws_by_characters():
    assert [Tiny5x7(2.9).size(text) for text in ("", "é", "\ud800😀")] == [(0, 7), (5, 7), (12, 7)]
    assert drawn("! .") == {(2, 6)} and drawn("!.", spacing=0) == {(2, 6), (9, 6)}
    assert drawn("aſ") == drawn("AS") and drawn("ß\ud800\0") == drawn("???")
    assert drawn("A", (-2, 2)) == {(x - 2, y + 2) for x, y in drawn("A") if x >= 2 and y < 6}
    assert drawn("A!", (-(2**70), 0), spacing=2**70) == {(7, 6)}
    for position, error in [([0, 0], TypeError), ((0, 0, 0), ValueError)]:
        with pytest.raises(error):
            drawn("", position)


def test_text_reads_right_across_a_chain_once_it_is_shown():
    matrix, chain = on_spi()
    matrix.display_text("Pi 42", 1, 1)
    matrix.set_pixel(31.9, 0, "on")
    matrix.set_pixel(1, 1, 0)
    for x, y in [(-1, 0), (32, 0), (0, -1), (0, 8), (2**70, 0)]:
        matrix.set_pixel(x, y, True)
        assert matrix.get_pixel(x, y) is False
    assert lit(chain) == set() and matrix.get_pixel(31, 0) is True
    matrix.show()
    assert picture(chain) == [
        "...............................#",
        "..###...###...........#...###...",
        ".#...#...#...........##..#...#..",
        ".#...#...#..........#.#......#..",
        ".####....#.........#..#.....#...",
        ".#.......#.........#####...#....",
        ".#.......#............#...#.....",
        ".#......###...........#..#####..",
    ]
    assert (matrix.get_text(), matrix.get_size(), matrix.interface) == ("Pi 42", (32, 8), "spi")
    matrix.clear()
    assert lit(chain) == set() and matrix.get_text() == "" and not matrix.get_pixel(31, 0)


@pytest.mark.parametrize(
    "modules, options, dot",
    [
        (2, {"rotate": 180}, (14, 7)),
        (1, {"rotate": 1}, (7, 1)),
        (1, {"rotate": -90}, (0, 6)),
        (2, {"blocks_arranged_in_reverse_order": 0}, (9, 0)),
        (2, {"block_orientation": -90}, (6, 7)),
    ],
)
def test_the_layout_reaches_the_driver(modules, options, dot):
    matrix, chain = on_spi(modules, **options)
    matrix.set_pixel(1, 0, True)
    matrix.show()
    assert lit(chain) == {dot}


@pytest.mark.parametrize(
    "bus, cs_pin, chip_select", [(0, 7, 1), (0, 18, 0), (1, 16, 0), (1, 17, 1), (1, 18, 2), (1, 7, 0)]
)
def test_the_pins_choose_the_device(bus, cs_pin, chip_select):
    chain = Max7219Chain(1, bus, chip_select)
    LedMatrix("spi", 8, 8, mosi_pin=10 + 10 * bus, sclk_pin=11 + 10 * bus, cs_pin=cs_pin)
    assert chain.brightness == 10


@pytest.mark.parametrize(
    "arguments, message",
    [
        ({"interface": "uart"}, "interface must be 'spi' or 'i2c'"),
        ({"interface": "uart", "width": -8}, "Width and height must be >= 0"),  # the frame comes first
        ({"height": 16, "width": 12}, "MAX7219 height must be 8 (got 16)"),
        ({"height": 2**40}, "MAX7219 height must be 8 (got 1099511627776)"),
        ({"width": 12}, "For MAX7219: width must be a multiple of 8"),
        ({"width": 0}, "For MAX7219: width must be at least 8"),
        ({"width": -8}, "For MAX7219: width must be at least 8"),
        ({"cs_pin": None}, "SPI interface requires explicit mosi_pin, sclk_pin, and cs_pin"),
        ({"mosi_pin": 12, "cs_pin": 9}, "Invalid MOSI pin 12. Valid pins: [10, 20]"),
        ({"sclk_pin": 0}, "Invalid SCLK pin 0. Valid pins: [11, 21]"),
        ({"cs_pin": 9}, "Invalid CS pin 9. Valid pins: [7, 8, 16, 17, 18]"),
        ({"sclk_pin": 21}, "MOSI and SCLK pins must belong to the same SPI bus"),
        ({"rotate": 360}, "rotate must be 0..3 or degrees (0, 90, 180, 270, -90)"),
        ({"rotate": 90}, "rotate must be 0 or 180 degrees for a chain of more than one module"),
        ({"block_orientation": 270}, "block_orientation must be 0, 90, -90 or 180"),
    ],
)
def test_what_cannot_work_is_refused(arguments, message):
    Max7219Chain(2)
    with pytest.raises(ValueError) as caught:
        LedMatrix(**{"interface": "spi", "width": 16, "height": 8, **PINS, **arguments})
    assert str(caught.value) == message


@pytest.mark.parametrize(
    "package, interface, other",
    [
        ("luma.led_matrix.device", "spi", on_i2c),
        ("adafruit_ht16k33.matrix", "i2c", on_spi),
        ("busio", "i2c", on_spi),
    ],
)
def test_a_missing_driver_concerns_only_its_interface(monkeypatch, package, interface, other):
    monkeypatch.setitem(sys.modules, package, None)
    with pytest.raises(RuntimeError, match=f"for the {interface.upper()} backend. Install") as caught:
        LedMatrix(interface, 8, 8, **PINS)
    assert isinstance(caught.value.__cause__, ImportError)
    other()


def test_the_module_does_not_load_without_pillow():
    finished = run_host(
        """
        import sys
        sys.modules["PIL"] = None
        try:
            import LiveLedMatrix
        except RuntimeError as error:
            print(error, isinstance(error.__cause__, ImportError))
        """
    )
    assert finished.stdout == "Pillow is required. Install with: python3 -m pip install pillow True\n"


def test_an_i2c_matrix_gets_each_frame_in_one_transfer():
    matrix, part = on_i2c(16, 16)
    matrix.set_text("!", 0, -4)
    matrix.set_pixel(7, 0, True)
    matrix.set_pixel(9, 9, True)
    before = part.frames
    matrix.show()
    assert lit(part) == {(2, 6), (7, 0)} and part.frames == before + 1
    matrix.clear()
    assert lit(part) == set() and part.frames == before + 2


@pytest.mark.parametrize(
    "asked, kept, contrast, step",
    [(0.5, 0.5, 128, 8), (0.3, 0.3, 76, 4), (-0.2, 0, 0, 0), (2, 1, 255, 15), (math.nan, 1, 255, 15)],
)
def test_brightness_on_each_chips_own_scale(asked, kept, contrast, step):
    (first, chain), (second, part) = on_spi(), on_i2c()
    assert (first.get_brightness(), chain.brightness, part.brightness) == (1.0, 10, 8)
    first.set_brightness(asked)
    second.set_brightness(asked)
    assert first.get_brightness() == kept and first._backend._contrast == contrast
    assert (chain.brightness, part.brightness) == (contrast >> 4, step)


def test_the_orientation_pattern_outlines_and_numbers_each_block():
    matrix, chain = on_spi(2)
    matrix.set_pixel(1, 1, True)
    matrix.orientation_test()
    assert picture(chain) == [
        "################",
        "#..##..##.#...##",
        "#...#..##.....##",
        "#...#..##....#.#",
        "#...#..##...#..#",
        "#...#..##..#...#",
        "#..###.##.######",
        "################",
    ]
    assert matrix.get_text() == "2"


def test_the_orientation_pattern_is_cut_to_a_small_display():
    matrix, part = on_i2c(3, 2)
    matrix.orientation_test()
    assert lit(part) == {(0, 0), (1, 0), (2, 0), (0, 1)}


class Filmed(LedMatrix):
    """Keeps what its chain shows after each `show`."""

    def __init__(self):
        self.chain, self.film = Max7219Chain(2), []
        super().__init__("spi", 16, 8, **PINS)
        self.on("ON_SCROLL_COMPLETE", lambda: self.film.append(("done", self.is_scrolling())))

    def show(self):
        super().show()
        self.film.append(lit(self.chain))


def test_text_scrolls_in_from_the_right_once(qtbot):
    matrix = Filmed()
    matrix.scroll_text("replaced")
    matrix.scroll_text("Hi", speed=0, gap=2)
    assert matrix.is_scrolling() and matrix.get_text() == ""
    qtbot.waitUntil(lambda: not matrix.is_scrolling())
    assert matrix.film == [*(drawn("HI", (x, 0)) for x in range(18, 4, -1)), ("done", False)]
    assert lit(matrix.chain) == set() and not matrix._scroll_timer.isActive()


def test_a_loop_starts_anew_until_it_is_stopped(qtbot):
    matrix = Filmed()
    matrix.scroll_text("-", speed=0, loop=True, gap=0)
    qtbot.waitUntil(lambda: len(matrix.film) >= 12)
    matrix.stop_scroll()
    assert [len(dots) for dots in matrix.film[:12]] == [0, 1, 2, 3, 4, 5] * 2
    assert lit(matrix.chain) == set() and ("done", False) not in matrix.film
    assert not matrix.is_scrolling() and not matrix._scroll_timer.isActive()


def test_a_handler_can_start_the_next_scroll(qtbot):
    matrix, further = Filmed(), ["."]
    matrix.on("ON_SCROLL_COMPLETE", lambda: matrix.scroll_text(further.pop(), 0, gap=0))
    matrix.scroll_text("", 0, gap=0)
    qtbot.waitUntil(lambda: not matrix.is_scrolling())
    assert matrix.film[-2:] == [{(15, 6)}, ("done", False)]


def test_the_speed_is_a_whole_interval_that_the_timer_can_take():
    matrix, _ = on_i2c()
    for speed, interval in [(5, 10), (math.nan, 10), (-math.inf, 10), (12.9, 12)]:
        matrix.scroll_text("A", speed)
        assert matrix._scroll_timer.interval() == interval
    running = matrix._scroll_data
    for speed in (math.inf, 2**31):
        with pytest.raises(OverflowError):
            matrix.scroll_text("B", speed)
    assert matrix._scroll_data is running and matrix._scroll_timer.isActive()


def test_a_failing_scroll_is_reported_once_and_ends(qtbot, capsys):
    (matrix, _), completed = on_i2c(), []
    matrix.on("ON_SCROLL_COMPLETE", lambda: completed.append(True))
    matrix.scroll_text("A", 0)
    i2c.detach(0x71)
    qtbot.waitUntil(lambda: not matrix.is_scrolling())
    assert capsys.readouterr().err.count("OSError: [Errno 121]") == 1
    assert not completed and not matrix._scroll_timer.isActive()


def test_a_dropped_matrix_stops_scrolling(qtbot):
    matrix, chain = on_spi()
    matrix.scroll_text("endless", 0, loop=True)
    qtbot.waitUntil(lambda: bool(lit(chain)))
    timer = weakref.ref(matrix._scroll_timer)
    del matrix
    assert timer() is None
