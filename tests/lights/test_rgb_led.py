import math
import weakref

import pytest
from LiveRgbLed import LiveRgbLed
from RPi import GPIO
from sim import gpio_layer, pins
from sim.pins import pin
from support import assert_exits_cleanly, no_numbering_mode, raising, run_host, single

PINS = (17, 27, 22)
pytestmark = pytest.mark.usefixtures("qapp")


def duties():
    return [pin(number).pwm.duty for number in PINS]


def colour_of(led):
    return led.get_red_value(), led.get_green_value(), led.get_blue_value()


def story_of(led):
    """The list that gets the colour at each change, and "done" at the end of each fade."""
    story = []
    led.on("ON_COLOR_CHANGE", lambda: story.append(colour_of(led)))
    led.on("ON_FADE_COMPLETE", lambda: story.append("done"))
    return story


@pytest.mark.parametrize(
    "common_anode, dark, lit",
    [(False, 0, [100, 0, single(128 / 255 * 100)]), (True, 100, [0, 100, single(127 / 255 * 100)])],
)
def test_the_colour_shows_only_while_the_led_is_on(common_anode, dark, lit):
    no_numbering_mode()
    led = LiveRgbLed(
        17.9, 27, 22, common_anode=common_anode, frequency=200, initial_color=(300, None, 128.9, 7)
    )
    assert (GPIO.getmode(), gpio_layer.warnings_enabled(), pin(22).pwm.frequency) == (GPIO.BCM, False, 200)
    assert duties() == [dark] * 3 and not led.is_on()
    led.turn_on()
    assert duties() == lit and led.is_on()
    led.turn_off()
    assert duties() == [dark] * 3 and colour_of(led) == (255, 0, 128)


def test_each_visible_change_is_announced():
    led = LiveRgbLed(*PINS)
    story = story_of(led)
    led.set_color(2**70, -20, 30.5)
    assert duties() == [0, 0, 0]
    led.turn_on()
    led.set_brightness(0.5)
    led.off()
    assert led.is_on() and duties() == [0, 0, 0]
    led.turn_off()
    assert story == [(255, 0, 30), (0, 0, 0), (0, 0, 0)]


@pytest.mark.parametrize("asked, kept", [(0.5, 0.5), (1.7, 1), (-math.inf, 0), (math.nan, 0)])
def test_brightness_scales_every_duty(asked, kept):
    led = LiveRgbLed(*PINS, initial_color=(255, 51, 0), global_brightness=0.25)
    led.turn_on()
    assert duties() == [25, 5, 0]
    led.set_brightness(asked)
    assert led.get_brightness() == kept and duties() == [100 * kept, 20 * kept, 0]


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        ({"blue_pin": "22"}, TypeError, "'blue_pin' must be int, not str"),
        ({"initial_color": [1, 2, 3]}, TypeError, "'initial_color'"),
        ({"initial_color": (1, 2, "3")}, TypeError, "'x'"),
        ({"initial_color": (1, 2)}, IndexError, "out of range"),
        ({"blue_pin": 99}, ValueError, "channel sent is invalid"),
    ],
)
def test_a_failed_construction_keeps_no_pin(arguments, error, message):
    with pytest.raises(error, match=message):
        LiveRgbLed(**{"red_pin": 17, "green_pin": 27, "blue_pin": 22, **arguments})
    assert pins.in_use() == []


def test_a_frequency_that_the_layer_cannot_run_is_refused():
    with pytest.raises(ValueError, match="frequency must be at most"):
        LiveRgbLed(*PINS, frequency=2**128)  # infinite as a C float
    assert pin(PINS[0]).pwm is None


def test_the_module_loads_without_the_gpio_layer():
    finished = run_host(
        """
        import sys
        sys.modules["RPi"] = None
        from LiveRgbLed import LiveRgbLed
        try:
            LiveRgbLed(17, 27, 22)
        except RuntimeError as error:
            print(error)
        """
    )
    assert finished.stdout == (
        "RPi.GPIO is required. Run on a Raspberry Pi with RPi.GPIO installed.\n"
    )


def test_handlers_run_in_order_whatever_the_others_do():
    led, calls = LiveRgbLed(*PINS), []
    for handler in (
        lambda: led.on("ON_COLOR_CHANGE", lambda: calls.append("late")),
        raising(KeyError()),
        "not callable",
        lambda: calls.append("early"),
    ):
        led.on("ON_COLOR_CHANGE", handler)
    led.turn_on()
    assert calls == ["early", "late"]

    led.on("ON_COLOR_CHANGE", raising(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        led.turn_off()
    with pytest.raises(ValueError, match="^Unknown event: on_color_change$"):
        led.on("on_color_change", print)
    with pytest.raises(TypeError, match="'event_name' must be str, not Name"):
        led.on(type("Name", (str,), {})("ON_COLOR_CHANGE"), print)


def test_a_fade_goes_in_equal_steps_and_can_be_chained(qtbot):
    led = LiveRgbLed(*PINS, initial_color=(0, 255, 0))
    story, further = story_of(led), [(9, 9, 9)]
    led.on("ON_FADE_COMPLETE", lambda: led.fade_to(*further.pop(), duration=0, steps=0))
    led.fade_to(300, -4, 10, duration=4, steps=4)
    assert led.is_on() and led.is_fading() and duties() == [0, 0, 0]
    qtbot.waitUntil(lambda: not led.is_fading())
    halves_to_even = [(64, 191, 2), (128, 128, 5), (191, 64, 8), (255, 0, 10)]
    assert story == [*halves_to_even, "done", (9, 9, 9), "done"]
    assert duties() == [single(9 / 255 * 100)] * 3 and not led._fade_timer.isActive()


@pytest.mark.parametrize(
    "timing, interval",
    [({}, 16), ({"steps": -1}, 1000), ({"duration": -1e30}, 1), ({"steps": 2**70}, 1)],
)
def test_the_interval_of_a_fade(timing, interval):
    led = LiveRgbLed(*PINS)
    led.fade_to(1, 2, 3, **timing)
    assert led._fade_timer.interval() == interval


@pytest.mark.parametrize(
    "duration, error", [(math.nan, ValueError), (math.inf, OverflowError), (1e15, OverflowError)]
)
def test_a_refused_duration_changes_nothing(duration, error):
    led = LiveRgbLed(*PINS)
    before = dict(vars(led))
    with pytest.raises(error):
        led.fade_to(1, 2, 3, duration=duration)
    assert vars(led) == before


@pytest.mark.parametrize(
    "operation, arguments, goes_on",
    [
        ("set_color", (1, 2, 3), False),
        ("off", (), False),
        ("turn_off", (), False),
        ("turn_on", (), True),
        ("set_brightness", (0.5,), True),
    ],
)
def test_what_ends_a_fade(operation, arguments, goes_on):
    led = LiveRgbLed(*PINS)
    story = story_of(led)
    led.fade_to(255, 0, 0)
    getattr(led, operation)(*arguments)
    assert led.is_fading() == led._fade_timer.isActive() == goes_on and "done" not in story


def test_a_failing_fade_is_reported_once_and_ends(qtbot, capsys, monkeypatch):
    led = LiveRgbLed(*PINS)
    story = story_of(led)
    monkeypatch.setattr(GPIO.PWM, "ChangeDutyCycle", raising(OSError("no pin")))
    led.fade_to(255, 0, 0, duration=0)
    qtbot.waitUntil(lambda: not led.is_fading())
    assert capsys.readouterr().err.count("OSError: no pin") == 1
    assert story == [] and not led._fade_timer.isActive()


def test_closing_frees_the_pins_for_good():
    with LiveRgbLed(*PINS, common_anode=True, initial_color=(9, 9, 9)) as led:
        led.turn_on()
        led.fade_to(0, 0, 0)
        seen = []
        pin(27).watch(lambda wire: seen.append((wire.direction, wire.pwm and wire.pwm.duty)))
    assert seen == [("out", 100), ("out", None), (None, None)]
    assert pins.in_use() == [] and not led._fade_timer.isActive()
    assert led.is_on() and colour_of(led) == (9, 9, 9)
    for operation in (led.turn_on, led.turn_off):
        with pytest.raises(RuntimeError, match="closed"):
            operation()

    successor = LiveRgbLed(*PINS, initial_color=(255, 0, 0))
    successor.turn_on()
    led.close()
    del led, operation
    assert pins.in_use() == sorted(PINS) and duties() == [100, 0, 0]


def test_no_pwm_object_is_left_when_a_pin_is_released_even_after_errors(monkeypatch):
    class Pwm(GPIO.PWM):
        """Takes attributes and weak references, as a subclass does and the layer's own type does not."""

    monkeypatch.setattr(GPIO, "PWM", Pwm)
    led, left = LiveRgbLed(*PINS), []
    led._channels[0].pwm.cycle = led._channels[0]
    objects = [weakref.ref(channel.pwm) for channel in led._channels]

    def failing_cleanup(number):
        left.append((number, sum(alive() is not None for alive in objects)))
        raise RuntimeError

    def failing_change(pwm, duty):
        raise RuntimeError

    monkeypatch.setattr(GPIO.PWM, "ChangeDutyCycle", failing_change)
    monkeypatch.setattr(GPIO, "cleanup", failing_cleanup)
    led.close()
    assert left == [(17, 0), (27, 0), (22, 0)]


def test_an_led_that_is_dropped_in_its_own_fade_frees_its_pins(qtbot):
    owner = [LiveRgbLed(*PINS)]
    owner[0].on("ON_COLOR_CHANGE", owner.clear)
    owner[0].fade_to(255, 0, 0, duration=0, steps=10**6)
    qtbot.waitUntil(lambda: pins.in_use() == [])


def test_an_led_that_fades_when_the_process_ends_frees_its_pins():
    printed = assert_exits_cleanly(
        """
        import functools
        from PyQt5.QtCore import QCoreApplication
        from LiveRgbLed import LiveRgbLed
        from RPi import GPIO
        """,
        """
        GPIO.cleanup = functools.partial(print, end=" ", flush=True)
        app = QCoreApplication([])
        led = LiveRgbLed(17, 27, 22)
        led.fade_to(255, 0, 0)
        """,
    )
    assert set(printed) == {"17 27 22 "}
