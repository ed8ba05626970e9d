"""What the glass shows, on either transport."""

from functools import partial

import pytest
from lcd_rig import PINS, LiveLCD, fail_calls, no_display_yet, on_backpack, on_pins, shown, started
from PyQt5.QtCore import QTimer
from RPi import GPIO
from support import assert_exits_cleanly, received, run_host

WIRINGS = {
    "map 0": on_backpack,
    "map 1": partial(on_backpack, pmap_index=1),
    "map 2": partial(on_backpack, pmap_index=2),
    "pins": on_pins,
    "pins with RW": partial(on_pins, dict(PINS, rw=12)),
}
HEART = [0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00]

in_both_modes = pytest.mark.parametrize("wire", [on_backpack, on_pins])


def let_the_timers_fire(qtbot):
    fired = []
    QTimer.singleShot(10, lambda: fired.append(True))  # is due after the display's own
    qtbot.waitUntil(lambda: fired == [True])


def fail_transfer(monkeypatch, lcd, glass, nibble):
    """Fails the next byte as its first (0) or second (1) nibble begins."""
    if lcd._parallel:
        fail_calls(monkeypatch, GPIO, "output", RuntimeError("pin"), {7 * nibble})
    else:
        fail_calls(monkeypatch, glass.expander, "receive", OSError(5, "bus"), {3 * nibble})


@pytest.mark.parametrize("wiring", WIRINGS)
def test_the_glass_is_right_after_each_way_of_starting(wiring, capsys):
    lcd, glass = WIRINGS[wiring]()
    for steps in ([lcd.init], [lcd.init], [lcd.cleanup, lcd.init]):
        for step in steps:
            step()
        assert shown(glass) == ["", ""] and glass.backlight
        assert (glass.display_on, glass.cursor_on, glass.blinking) == (True, False, False)
        lcd.write("Hello")
        lcd.set_backlight(False)
        assert glass.backlight == lcd._parallel
        lcd.create_char(3, HEART)
        lcd.write_at(1, 2, "Pi \x03")
        assert glass.backlight == lcd._parallel
        lcd.set_backlight(True)
        lcd.write("!")
        assert shown(glass) == ["Hello", "  Pi \x03!"] and glass.glyphs[3] == HEART
        lcd.clear()
        lcd.write("again")
        assert shown(glass) == ["again", ""]
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("rows, function_set", [(1, 0x20), (2, 0x28)])
def test_the_first_init_follows_the_datasheet(rows, function_set, pauses):
    lcd, glass = started(*on_pins(rows=rows))
    assert glass.instructions == [0x3F, 0x3F, 0x3F, 0x2F, function_set, 0x08, 0x01, 0x06, 0x0C]
    assert [pause for pause in pauses if pause != 0.001] == [0.05, 0.005, 0.005, 0.005, 0.002]


def test_the_constructor_only_records():
    lcd = LiveLCD()
    assert (lcd.get_cols(), lcd.get_rows(), lcd.is_backlight_on()) == (16, 2, True)
    assert not lcd.is_initialized() and lcd.addr is None and not hasattr(lcd, "rs")
    lcd = LiveLCD("anything", "20", 4.9, backlight=0, rs_pin=0)
    assert (lcd.cols, lcd.rows, lcd.is_backlight_on(), lcd._parallel) == (20, 4, False, True)
    for index in (3, -1, 2**70):
        assert LiveLCD(pmap_index=index)._pm is lcd._pm
    lcd.set_cols(8.9)
    with pytest.raises(TypeError):
        lcd.set_rows("1")
    assert (lcd.get_cols(), lcd.get_rows()) == (8, 4)


@pytest.mark.parametrize(
    "cols, rows, asked, reached",
    [
        (16, 2, (100, 5), (15, 1)),
        (16, 2, (-3, -(2**70)), (0, 0)),
        (16, 2, (2.9, "1"), (2, 1)),
        (16, 1, (15, 1), (15, 0)),
        (16, 4, (0, 3), (0, 3)),
        (20, 4, (0, 2), (0, 2)),
        (20, 4, (2**70, 3), (19, 3)),
    ],
)
def test_the_cursor_stays_on_the_glass(cols, rows, asked, reached):
    lcd, glass = started(*on_pins(cols=cols, rows=rows))
    moves = received(lcd.signals.cursorMoved)
    lcd.set_cursor(*asked)
    lcd.write("x")
    col, row = reached
    assert shown(glass) == [" " * col + "x" if each == row else "" for each in range(rows)]
    assert moves == [reached]


def test_a_place_that_does_not_exist_is_refused_before_anything_is_sent():
    lcd, glass = started(*on_pins(rows=5))
    moves, glass.instructions = received(lcd.signals.cursorMoved), []
    for place, error in [((0, 4), IndexError), (("left", 0), ValueError), ((0, None), TypeError)]:
        with pytest.raises(error):
            lcd.set_cursor(*place)
    assert moves == glass.instructions == []


@pytest.mark.parametrize(
    "text, codes", [("", ""), (42, "42"), ("é€\n", "\xe9\xac\n"), ("\U0001f641\ud842", "AB")]
)
def test_write_sends_a_byte_for_each_character_then_pauses_then_announces(text, codes, pauses):
    lcd, glass = started(*on_backpack())
    announced = []
    lcd.signals.textWritten.connect(lambda written: announced.append((written, pauses[-1])))
    lcd.write(text)
    assert shown(glass) == [codes, ""] and announced == [(str(text), 2)]


def test_custom_characters_are_masked_to_their_slot_and_width():
    lcd, glass = started(*on_pins())
    lcd.create_char(9, [0xFF] * 8 + [None])
    with pytest.raises(IndexError):
        lcd.create_char(-1, "1234567")
    blank = [0] * 8
    assert glass.glyphs == [blank, [0x1F] * 8, *[blank] * 5, [1, 2, 3, 4, 5, 6, 7, 0]]


@in_both_modes
def test_cleared_comes_from_the_event_loop_and_not_for_a_second_init(wire, qtbot):
    lcd, glass = wire()
    cleared = received(lcd.signals.cleared)
    lcd.init()
    lcd.clear()
    lcd.init()
    assert cleared == []
    let_the_timers_fire(qtbot)
    assert len(cleared) == 2 and glass.instructions[-2:] == [0x01, 0x02]
    lcd.write("home")
    assert shown(glass) == ["home", ""]


@in_both_modes
def test_the_late_return_home_gives_way_to_what_the_host_did_since(wire, qtbot):
    lcd, glass = started(*wire())
    lcd.init()
    lcd.set_cursor(4, 1)
    let_the_timers_fire(qtbot)
    lcd.write("here")
    assert shown(glass) == ["", "    here"]

    lcd.init()
    lcd.cleanup()
    let_the_timers_fire(qtbot)
    assert glass.instructions[-2:] == [0x08, 0x01]


@in_both_modes
@pytest.mark.parametrize("nibble", [0, 1])
@pytest.mark.parametrize("failing", ["clear", "return home"])
def test_a_failed_second_init_is_silent_and_mended_by_the_next(
    wire, nibble, failing, qtbot, monkeypatch, capsys
):
    lcd, glass = started(*wire())
    if failing == "clear":
        fail_transfer(monkeypatch, lcd, glass, nibble)
    lcd.init()
    if failing == "return home":
        fail_transfer(monkeypatch, lcd, glass, nibble)
    let_the_timers_fire(qtbot)
    assert not lcd.is_initialized() and capsys.readouterr() == ("", "")
    lcd.init()
    lcd.write_at(1, 0, "mended")
    assert shown(glass) == ["", "mended"] and LiveLCD._instance_count == 1


@in_both_modes
@pytest.mark.parametrize("instruction, glass_after", [(0x01, "J"), (0x02, "Ji"), (0x03, "Ji")])
def test_the_next_byte_waits_for_a_clear_or_a_return_home(wire, instruction, glass_after):
    lcd, glass = started(*wire())
    lcd.write("Hi")
    lcd._cmd(instruction)
    lcd.write("J")
    assert shown(glass) == [glass_after, ""]


@in_both_modes
def test_an_operation_stops_at_a_failed_transfer(wire, monkeypatch):
    lcd, glass = started(*wire())
    announced = received(lcd.signals.textWritten)
    fail_transfer(monkeypatch, lcd, glass, nibble=0)
    with pytest.raises((OSError, RuntimeError)):
        lcd.write("lost")
    lcd.write("kept")
    assert shown(glass) == ["kept", ""] and announced == ["kept"]


def test_displays_work_side_by_side():
    other_pins = dict(rs=22, en=23, d4=24, d5=25, d6=27, d7=17)
    wired = [on_backpack(0x27), on_backpack(0x3F, 2), on_pins(), on_pins(other_pins)]
    for number, (lcd, glass) in enumerate(wired):
        lcd.init()
        lcd.write(number)
    for lcd, glass in wired[::2]:
        lcd.cleanup()
    for lcd, glass in wired:
        lcd.write("+")
    assert [shown(glass)[0] for lcd, glass in wired] == ["", "1+", "", "3+"]


@pytest.mark.parametrize("package", ["plugins", "host.plugins"])
def test_the_module_takes_the_bus_manager_of_its_own_package(package, tmp_path):
    folder = tmp_path.joinpath(*package.split("."))
    (folder / "perilink").mkdir(parents=True)
    if folder.parent != tmp_path:
        (folder.parent / "__init__.py").touch()
    (folder / "__init__.py").write_text("import sim; __path__ += [str(sim.MODULES)]")
    (folder / "perilink" / "i2c_bus_manager.py").write_text(
        f"class I2CBusManager:\n    def get_bus(): raise OSError('the one in {package}')"
    )
    finished = run_host(
        f"""
        import sys; sys.path.append({str(tmp_path)!r})
        from RPi import GPIO
        from {package}.LiveLCD import LiveLCD
        assert GPIO.getmode() == GPIO.BCM and LiveLCD.__module__ == "{package}.LiveLCD"
        try:
            import LiveLCD as outside_any_package
        except ImportError as error:
            print(error)
        LiveLCD().init()
        """
    )
    assert finished.stdout.splitlines()[:2] == [
        "attempted relative import with no known parent package",
        f"LCD hardware setup failed: the one in {package}",
    ]


def test_the_process_ends_cleanly_while_a_thread_writes():
    assert_exits_cleanly(
        """
        import threading
        from PyQt5.QtCore import QCoreApplication
        from sim.host_package.LiveLCD import LiveLCD
        from sim.parts.hd44780 import Hd44780
        """,
        """
        app = QCoreApplication([])
        glass, lcd = Hd44780().on_backpack(), LiveLCD(0x27)
        lcd._ensure_hardware_setup()
        lcd.clear()  # its timer is still pending at the end
        threading.Thread(target=lcd.write, args=["x" * 10000], daemon=True).start()
        """,
    )
