import gc
import itertools
import math
import operator
import threading
import time

import LiveBuzzerSensor as module
import pytest
from LiveBuzzerSensor import LiveBuzzerSensor as Buzzer
from RPi import GPIO
from sim import gpio_layer, pins
from sim.pins import pin
from support import assert_exits_cleanly, no_numbering_mode, raising, received, run_host, wait_until

pytestmark = pytest.mark.usefixtures("qapp")
BUZZ = "buzz"


def sound():
    """What pin 18 gives now: a pitch, an active buzzer's own BUZZ, or None."""
    wire = pin(18)
    if wire.pwm is not None:
        return {0: None, 50: wire.pwm.frequency}[wire.pwm.duty]
    return BUZZ if wire.level else None


@pytest.fixture
def heard(monkeypatch):
    """Skips the waits. Gives a function that lists each sound and silence, with its milliseconds."""
    slept = []
    monkeypatch.setattr(time, "sleep", lambda seconds: slept.append((sound(), seconds * 1000)))
    monkeypatch.setattr(time, "monotonic_ns", lambda: round(sum(ms for _, ms in slept) * 10**6))
    return lambda: [
        (pitch, sum(ms for _, ms in steps))
        for pitch, steps in itertools.groupby(slept, operator.itemgetter(0))
    ]


@pytest.mark.parametrize("active_high, levels", [(1, [0, 1, 0]), (False, [1, 0, 1])])
def test_an_active_buzzer_is_silent_until_it_is_switched(active_high, levels):
    seen = []
    pin(18).watch(lambda wire: seen.append(wire.level))
    no_numbering_mode()
    buzzer = Buzzer("18", " Active", active_high=active_high)
    buzzer.on()
    buzzer.off()
    assert seen == levels and (GPIO.getmode(), gpio_layer.warnings_enabled()) == (GPIO.BCM, False)


@pytest.mark.parametrize(
    "kind, operation, arguments, expected",
    [
        ("active", "play_buzz", (), [(BUZZ, 250)]),
        ("active", "play_buzz", (880, 30), [(BUZZ, 30)]),
        ("passive", "play_buzz", (None, 0), [(2000, 250)]),
        ("passive", "play_tone", (440.9, 200), [(440, 200)]),
        ("passive", "play_tone", ("523", -100), [(523, 250)]),
        ("passive", "play_tone", (-5,), [(1, 250)]),
        ("passive", "play_tone", (math.inf,), [(2000, 250)]),
    ],
)
def test_a_single_sound(heard, kind, operation, arguments, expected):
    buzzer = Buzzer(18, kind, default_duration=250)
    finished = []
    buzzer.buzz_finished.connect(lambda name: finished.append((name, sound())))
    buzzer.stop_buzz()  # concerns no later sound
    getattr(buzzer, operation)(*arguments)
    assert heard() == expected and finished == [("single", None)]


@pytest.mark.parametrize(
    "kind, name, expected",
    [
        ("active", "success", [(BUZZ, 80), (None, 40), (BUZZ, 100)]),
        ("passive", "success", [(1047, 80), (None, 40), (1319, 100)]),
        ("passive", "", [(300, 250), (None, 100), (300, 250), (None, 100), (300, 300)]),
        ("passive", "unheard of", [(800, 200), (None, 100), (800, 200)]),
        ("passive", "untimed", [(100, 100), (200, 100), (300, 100)]),
    ],
)
def test_an_alert(heard, kind, name, expected):
    untimed = [(100, 0, None), (200, -1, -1), [300, None, 0]]
    buzzer = Buzzer(18, kind, alerts={"untimed": untimed})
    buzzer.set_current_alert("error")
    finished = received(buzzer.buzz_finished)
    buzzer.start_alert(name)
    assert heard() == expected and finished == [name or "error"] and sound() is None


def test_own_alerts_are_merged_over_the_built_in_ones(heard):
    buzzer = Buzzer(18, "passive", alerts={"door": [(600.9, 1, 0)], "warning": []})
    buzzer.get_alerts().clear()
    assert buzzer.get_alert_names() == [*module.DEFAULT_ALERTS, "door"]
    assert len(module.DEFAULT_ALERTS["warning"]) == 2
    buzzer.set_default_from_alert("door")
    assert (buzzer.get_frequency(), buzzer.get_current_alert()) == (600, "warning")
    buzzer.start_alert()
    assert heard() == [(1500, 100)]
    with pytest.raises(KeyError, match="Unknown alert: door"):
        Buzzer(19, alerts={"warning": [], "notify": None}).start_alert("door")


def test_settings_retune_a_tone_and_become_the_defaults(heard):
    buzzer = Buzzer(18, "passive", default_pwm_freq="2500", default_duration=1500.7)
    assert (buzzer.get_default_tone_hz(), buzzer.get_duration()) == (2500, 1500)
    buzzer._tone_on(440)
    buzzer.set_default_tone_hz(1500.9)
    assert sound() == buzzer.get_frequency() == 1500
    buzzer.set_duration(50)
    buzzer.play_buzz()
    assert heard() == [(1500, 50)]


def test_a_pitch_that_the_layer_cannot_play_is_refused(heard):
    out_of_range = "frequency must be at most"  # 2**128 Hz is infinite as a C float
    with pytest.raises(ValueError, match=out_of_range):
        Buzzer(18, "passive", default_pwm_freq=2**128)
    buzzer = Buzzer(18, "passive")
    finished = received(buzzer.buzz_finished)
    for refused in (lambda: buzzer.play_tone(1e39, 10), lambda: buzzer.set_frequency(2**128)):
        with pytest.raises(ValueError, match=out_of_range):
            refused()
        assert sound() is None
    assert heard() == [] and finished == []
    buzzer.play_buzz(duration=10)
    assert heard() == [(2000, 10)] and finished == ["single"]


NAMES = "['success', 'warning', 'error', 'countdown', 'notify']"


@pytest.mark.parametrize(
    "kind, operation, arguments, error, message",
    [
        ("passive", "on", (), RuntimeError, "on() is only for ACTIVE buzzers"),
        ("passive", "off", (), RuntimeError, "off() is only for ACTIVE buzzers"),
        ("active", "play_tone", (440,), RuntimeError, "play_tone() is only for PASSIVE buzzers"),
        ("active", "play_buzz", (440, "long"), TypeError, "not supported between"),
        ("passive", "set_frequency", (0.9,), ValueError, "Frequency must be positive"),
        ("passive", "set_frequency", ("2000",), TypeError, "'freq'"),
        ("passive", "set_frequency", (2**128,), ValueError, "frequency must be at most"),
        ("passive", "set_default_tone_hz", (2**1100,), OverflowError, "too large"),
        ("active", "set_duration", (-5,), ValueError, "Duration must be positive"),
        ("active", "set_current_alert", (5,), TypeError, "'alert_name'"),
        ("active", "set_current_alert", ("Error",), ValueError, f"'Error'. Must be one of: {NAMES}"),
        ("active", "set_default_from_alert", ("",), ValueError, "Invalid alert name ''."),
    ],
)
def test_a_refusal_changes_nothing(kind, operation, arguments, error, message):
    buzzer = Buzzer(18, kind)
    before, touched = dict(vars(buzzer)), []
    pin(18).watch(touched.append)
    with pytest.raises(error) as caught:
        getattr(buzzer, operation)(*arguments)
    assert message in str(caught.value) and vars(buzzer) == before and not touched


@pytest.mark.parametrize("kind", [None, "", "loud", 1])
def test_an_unknown_type_touches_no_pin(kind):
    with pytest.raises(ValueError, match="^buzzer_type must be 'ACTIVE' or 'PASSIVE'$"):
        Buzzer(18, kind)
    assert pins.in_use() == [] and gpio_layer.warnings_enabled()


@pytest.mark.parametrize("kind", ["active", "passive"])
@pytest.mark.parametrize("operation", ["play_buzz", "start_alert"])
@pytest.mark.parametrize("error", [OSError, KeyboardInterrupt])
def test_a_sound_that_fails_is_silenced(monkeypatch, kind, operation, error):
    buzzer = Buzzer(18, kind)
    finished = received(buzzer.buzz_finished)
    monkeypatch.setattr(time, "sleep", raising(error()))
    with pytest.raises(error):
        getattr(buzzer, operation)()
    assert sound() is None and finished == []


def test_ctrl_c_is_noticed_between_two_sleeps():
    # In a process of its own: only a main thread gets Ctrl-C, and a test may run on another.
    finished = run_host(
        """
        import _thread, math, signal, threading, time
        from LiveBuzzerSensor import LiveBuzzerSensor
        from sim.pins import pin

        def interrupt():
            while not pin(18).level:
                time.sleep(0.001)
            time.sleep(0.05)
            _thread.interrupt_main()  # wakes no sleep

        signal.signal(signal.SIGINT, signal.default_int_handler)
        buzzer = LiveBuzzerSensor(18)
        threading.Thread(target=interrupt).start()
        try:
            buzzer.play_buzz(duration=math.inf)
        except KeyboardInterrupt:
            print(pin(18).level)
        """
    )
    assert finished.stdout == "0\n"


@pytest.mark.parametrize(
    "operation, arguments",
    [("play_buzz", (None, math.inf)), ("start_alert", (None, True)), ("start_alert", ("nil", True))],
)
def test_another_thread_runs_meanwhile_and_can_end_the_sound(monkeypatch, operation, arguments):
    buzzer = Buzzer(18, alerts={"nil": [(1, math.nan, 0)]})
    monkeypatch.setattr(GPIO, "output", operator.is_)  # never yields the GIL, like the real one
    player = threading.Thread(target=getattr(buzzer, operation), args=arguments, daemon=True)
    player.start()
    wait_until(lambda: hasattr(buzzer, "_stop_flag"))
    assert player.is_alive()
    buzzer.stop_buzz()
    wait_until(lambda: not player.is_alive())


def test_a_looping_alert_ends_with_the_pass_in_which_it_was_stopped(heard):
    buzzer = Buzzer(18, "passive")
    finished = received(buzzer.buzz_finished)
    buzzer.buzz_finished.connect(lambda name: len(finished) == 3 and buzzer.stop_buzz())
    buzzer.start_alert("notify", loop=True)
    assert finished == ["notify"] * 3 and sum(ms for _, ms in heard()) == 300


@pytest.mark.parametrize("kind", ["active", "passive"])
def test_stop_and_cleanup_silence_at_once(kind):
    buzzer, _neighbour = Buzzer(18, kind), Buzzer(19)
    for silence in (buzzer.stop_buzz, buzzer.cleanup):
        buzzer.on() if kind == "active" else buzzer._tone_on(440)
        assert sound()
        silence()
        assert sound() is None and pin(18).latch == 0
    buzzer.cleanup()
    buzzer.stop_buzz()
    assert pins.in_use() == [19] and pin(18).pwm is None


def test_cleanup_releases_the_pin_on_every_path(monkeypatch):
    passive, active = Buzzer(18, "passive"), Buzzer(19)
    passive._tone_on(440)
    monkeypatch.setattr(GPIO.PWM, "ChangeDutyCycle", raising(OSError()))
    monkeypatch.setattr(GPIO, "output", raising(KeyboardInterrupt()))
    passive.cleanup()
    with pytest.raises(KeyboardInterrupt):
        active.cleanup()
    assert pins.in_use() == [] and pin(18).pwm is None


def recorded(name, function, calls):
    def call(*arguments):
        calls.append((name, *arguments))
        return function(*arguments)

    return call


class RecordedPwm:
    """Stands in front of a PWM object, and lists each call made to it."""

    def __init__(self, pwm, calls):
        self._pwm, self._calls = pwm, calls

    def __getattr__(self, name):
        return recorded(name, getattr(self._pwm, name), self._calls)


@pytest.fixture
def layer_calls(monkeypatch):
    """Lists the pin writes and releases, and the calls to a PWM object given to `RecordedPwm`."""
    calls = []
    for name in ("output", "cleanup"):
        monkeypatch.setattr(GPIO, name, recorded(name, getattr(GPIO, name), calls))
    return calls


@pytest.mark.parametrize(
    "kind, played, release",
    [
        ("passive", False, [("ChangeDutyCycle", 0.0), ("cleanup", 18)]),
        ("passive", True, [("ChangeDutyCycle", 0.0), ("stop",), ("cleanup", 18)]),
        ("active", True, [("output", 18, GPIO.LOW), ("cleanup", 18)]),
    ],
)
def test_a_release_and_a_second_one(layer_calls, kind, played, release):
    buzzer = Buzzer(18, kind)
    if played:
        buzzer.on() if kind == "active" else buzzer._tone_on(440)
    if buzzer._pwm is not None:
        buzzer._pwm = RecordedPwm(buzzer._pwm, layer_calls)
    layer_calls.clear()
    buzzer.cleanup()
    assert layer_calls == release and buzzer._pwm is None
    layer_calls.clear()
    buzzer.cleanup()
    assert layer_calls == (release if kind == "active" else [("cleanup", 18)])


@pytest.mark.parametrize("played", [False, True])
def test_a_released_buzzer_leaves_the_pins_next_buzzer_alone(heard, played):
    old = Buzzer(18, "passive")
    if played:
        old.play_tone(440, 10)
    old.cleanup()
    new = Buzzer(18, "passive")
    new.play_tone(880, 20)
    del old
    gc.collect()
    new.play_tone(660, 30)
    assert heard() == [(440, 10)] * played + [(880, 20), (660, 30)]


def test_the_process_can_end_while_a_thread_plays():
    assert_exits_cleanly(
        """
        import threading, time
        from LiveBuzzerSensor import LiveBuzzerSensor
        """,
        """
        buzzer = LiveBuzzerSensor(18, "passive", alerts={"quick": [(440, 1e-9, 0)]})
        threading.Thread(target=buzzer.start_alert, args=("quick", True), daemon=True).start()
        while not buzzer._pwm_started:
            time.sleep(0.001)
        """,
    )
