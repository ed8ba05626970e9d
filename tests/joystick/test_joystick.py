import collections
import itertools

import pytest
from LiveKy023Sensor import JoystickDirection, JoystickError
from LiveKy023Sensor import LiveKy023Sensor as Joystick
from perilink.i2c_bus_manager import I2CBusManager as Manager
from sim.parts.ads1115 import Ads1115
from sim.pins import in_use, pin
from support import raising, received, run_host

claims = Manager._claimed_channels
EVEN = dict(x_min=0.0, x_center=1.5, x_max=3.0, y_min=0.0, y_center=1.5, y_max=3.0)


@pytest.fixture(autouse=True)
def volts(qapp):
    """What lies at the converter's inputs: X, then Y."""
    return Ads1115(volts=[1.5, 1.5, 0, 0]).volts


@pytest.fixture
def stick():
    return Joystick(vdd=3, deadzone=0.25)


def test_a_new_joystick_measures_its_centres_and_a_scope_releases_it(volts):
    volts[:2] = itertools.cycle([1.25, 1.75]).__next__, 1.75
    with pytest.raises(KeyError), Joystick() as stick:
        assert list(stick.get_calibration().values()) == [0.0, 1.5, 3.3, 0.0, 1.75, 3.3]
        assert (claims, in_use()) == ({(0x48, 0), (0x48, 1)}, [17])
        stick.start_update()
        raise KeyError
    assert (claims, in_use(), stick._timer.isActive()) == (set(), [], False)

    other = Joystick(vdd=5, auto_calibrate=False, button_pin=None, x_channel=1.9, y_channel=0)
    stick.cleanup()
    assert (other.x_center, other.x_channel_num, other.is_button_pressed()) == (2.5, 1, False)
    del other
    assert claims == {(0x48, 0), (0x48, 1)}


@pytest.mark.parametrize(
    "arguments, error, text",
    [
        (dict(x_channel=5, y_channel=5), JoystickError, "X and Y channels must be different"),
        (dict(x_channel=4, y_channel=-1), JoystickError, "Invalid channel 4; must be 0..3"),
        (dict(y_channel=-1), JoystickError, "Invalid channel -1; must be 0..3"),
        (dict(x_channel=3), JoystickError, "Addr 0x48 ch3 already in use"),
        (dict(y_channel=3), JoystickError, "Addr 0x48 ch3 already in use"),
        (dict(gain=3), ValueError, "Invalid ADS1115 gain: 3.0"),
        (dict(i2c_address=0x49), RuntimeError, "No ADS1115 at 0x49"),
        (dict(x_channel="1"), TypeError, "'x_channel' must be int"),
        (dict(pull_up_down=type("Word", (str,), {})("up")), TypeError, "'pull_up_down'"),
        (dict(y_channel=2), OSError, "no answer"),  # in the quick calibration
    ],
)
def test_a_refused_joystick_keeps_no_channel_pin_or_lock(arguments, error, text, volts):
    volts[2] = raising(OSError("no answer"))
    Manager.claim_ads_channel(0x48, 3)
    with pytest.raises(error, match=text):
        Joystick(**arguments)
    assert (claims, in_use(), Manager.get_addr_lock(0x48).locked()) == ({(0x48, 3)}, [], False)


def test_a_converter_that_cannot_be_had_is_a_joystick_error(monkeypatch):
    monkeypatch.setattr(Manager, "get_ads_wrapper", lambda address, gain: [])
    with pytest.raises(JoystickError, match="^Failed to get ADS wrapper: not enough values"):
        Joystick()


@pytest.mark.parametrize(
    "word, pull, pressed_at", [("up", "up", 0), ("down", "down", 1), ("UP", None, 1), (None, None, 1)]
)
def test_the_button(word, pull, pressed_at):
    stick = Joystick(button_pin=4, pull_up_down=word)
    assert pin(4).pull == pull
    for level in (0, 1):
        pin(4).drive(level)
        assert stick.read_raw_values() == (1.5, 1.5, level == pressed_at)


def test_the_axes_work_with_a_refused_button_pin(capsys):
    assert Joystick(button_pin=99).read_position() == (0, 0, False)
    assert capsys.readouterr().out.startswith("GPIO setup failed for pin 99: The channel")


def test_the_axes_work_without_the_gpio_layer():
    finished = run_host(
        """
        import sys
        sys.modules["RPi"] = None
        import LiveKy023Sensor as module
        from sim.parts.ads1115 import Ads1115
        Ads1115()
        with module.LiveKy023Sensor() as stick:
            print(module.GPIO_AVAILABLE, stick.read_position())
        """
    )
    assert finished.stdout.splitlines() == [
        "Warning: RPi.GPIO not available. Button functionality disabled.",
        "False (0.0, -0.0, False)",
    ]


@pytest.mark.parametrize(
    "level, x", [(2.25, 0.5), (1.625, 0), (1.75, 0.25 / 1.5), (0.75, -0.5), (3.2, 1), (-0.1, -1)]
)
def test_positions(stick, volts, level, x):
    volts[:2] = level, level
    assert stick.read_position() == (x, -x, False)


def test_each_half_of_an_axis_has_its_own_scale_and_may_be_empty(stick):
    cases = [(2, 1, 0, 3), (0.5, 1, 0, 3), (2, 1, 0, 1), (0, 1, 2, 3)]
    assert [stick._norm_axis(*case) for case in cases] == [0.5, -0.5, 1, -1]


def test_directions(stick, volts):
    def direction(x, y, **threshold):
        volts[:2] = x, y
        return stick.get_direction(**threshold)

    assert [[direction(x, y).name for x in (0.75, 1.8, 2.25)] for y in (0.75, 1.8, 2.25)] == [
        ["UP_LEFT", "UP", "UP_RIGHT"],
        ["LEFT", "CENTER", "RIGHT"],
        ["DOWN_LEFT", "DOWN", "DOWN_RIGHT"],
    ]
    assert direction(2.25, 2.25, threshold=0.5) is JoystickDirection.CENTER
    assert direction(1.5, 1.5, threshold=-0.1) is JoystickDirection.UP_RIGHT


def test_polling_reports_every_position_and_each_new_direction(stick, volts, qtbot, capsys):
    moves, directions = received(stick.moved), received(stick.directionChanged)

    def hold(x, y):
        volts[:2] = x, y
        moves.clear()
        qtbot.waitUntil(lambda: len(moves) >= 2)
        return set(moves)

    stick.start_update(1.7)
    assert hold(1.5, 1.5) == {(0, 0)}
    assert hold(0.75, 0) == {(-0.5, 1)}
    volts[1] = raising(OSError("no answer"))
    qtbot.waitUntil(lambda: "Polling error: no answer\n" in capsys.readouterr().out)
    assert hold(1.5, 1.5) == {(0, 0)}
    assert directions == ["UP-LEFT", "CENTER"]

    stick.stop_update()
    stick.set_update_time(100)
    assert (stick._timer.isActive(), stick._timer.interval()) == (False, 100)
    stick.start_update()
    assert stick._timer.interval() == 50


@pytest.mark.parametrize("count, centre", [(3, 1), (10, 7), (23, 20), (100, 87)])
def test_a_calibration_run_takes_the_stops_and_the_rest_at_its_end(
    stick, volts, count, centre, pauses, monkeypatch
):
    monkeypatch.setattr("time.time", lambda: 2 * len(pauses) / count)
    volts[:2] = lambda: len(pauses) / 32, lambda: 4 - len(pauses) / 32
    last = (count - 1) / 32
    expected = dict(zip(EVEN, [0, centre / 32, last, 4 - last, 4 - centre / 32, 4]))
    assert stick.calibrate(2.9) == stick.get_calibration() == expected
    assert pauses == [0.1] * count


@pytest.mark.parametrize("duration, text", [(0.5, "No calibration data collected"), (60, "broken")])
def test_a_failed_calibration_run_changes_nothing(stick, volts, duration, text, pauses):
    volts[0] = lambda: raising(OSError("broken"))() if pauses else 1.0
    with pytest.raises(JoystickError, match=f"^Calibration failed: {text}$"):
        stick.calibrate(duration)
    assert stick.get_calibration() == EVEN


@pytest.mark.parametrize("operation", ["load_calibration", "set_calibration"])
def test_a_calibration_is_loaded_whole_or_not_at_all(stick, operation):
    load = getattr(stick, operation)
    data = dict(zip(EVEN, ["0.1", "1.6", "3.2", 0, 2, 3]), note="ignored")
    for refused, error, text in [
        ({"x_min": 1}, JoystickError, f"Missing calibration keys. Required: {list(EVEN)}"),
        ({**data, "y_min": "abc"}, JoystickError, "Invalid calibration data: could not convert"),
        (collections.OrderedDict(data), TypeError, "'data' must be dict"),
    ]:
        with pytest.raises(error) as refusal:
            load(refused)
        assert text in str(refusal.value) and stick.get_calibration() == EVEN
    load(data)
    assert repr(stick.get_calibration()) == repr(dict(zip(EVEN, [0.1, 1.6, 3.2, 0.0, 2.0, 3.0])))
