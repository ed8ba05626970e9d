import itertools
import threading
import time

import pytest
from LiveKy050Sensor import LiveKy050Sensor as Ranger
from RPi import GPIO
from sim import pins
from sim.parts.ultrasonic import Ultrasonic
from sim.pins import pin
from support import assert_exits_cleanly, raising, received, run_host, wait_until

TRIGGER, ECHO = 23, 24


class Scripted(Ranger):
    """Measures exactly `cm`, however noisy the machine is."""

    cm = 17.15

    def get_distance_cm(self):
        if self.cm != -1:
            self.last_distance_cm = self.cm
        return self.cm


@pytest.fixture
def ranger(capsys):
    created = Ranger(TRIGGER, ECHO)
    capsys.readouterr()
    return created


@pytest.fixture
def scripted(capsys):
    created = Scripted(TRIGGER, ECHO)
    capsys.readouterr()
    yield created
    created.remove_event_listener()


def test_the_pins_are_converted_set_up_and_released(capsys):
    pin(TRIGGER).latch = 1
    ranger = Ranger(trigger_pin=23.0, echo_pin="24")
    assert (pin(TRIGGER).direction, pin(TRIGGER).level, pin(ECHO).direction) == ("out", 0, "in")
    GPIO.setup(4, GPIO.IN)
    ranger.cleanup()
    assert (pins.in_use(), ranger.get_distance_cm()) == ([4], -1)
    assert capsys.readouterr().out.splitlines() == [
        "UltrasonicRanger initialized on pins: trigger=23.0, echo=24",
        "UltrasonicRanger GPIO pins cleaned up",
        "Error while measuring distance: The GPIO channel has not been set up as an OUTPUT",
    ]


INVALID = "The channel sent is invalid on a Raspberry Pi"


@pytest.mark.parametrize(
    "arguments, refusal, in_measuring, in_cleanup",
    [
        ((99, ECHO), INVALID, INVALID, INVALID),
        (
            (TRIGGER, "x"),
            "invalid literal for int() with base 10: 'x'",
            "The GPIO channel has not been set up as an OUTPUT",  # the burst comes first
            "'LiveKy050Sensor' object has no attribute 'echo_pin'",
        ),
    ],
    ids=["refused", "not a number"],
)
def test_a_refused_pin_gives_error_lines_and_no_watcher(
    arguments, refusal, in_measuring, in_cleanup, capsys
):
    ranger = Ranger(*arguments)
    assert (ranger.get_distance_cm(), ranger.get_distance_in()) == (-1, -1)
    ranger.cleanup()
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing UltrasonicRanger: {refusal}",
        *[f"Error while measuring distance: {in_measuring}"] * 2,
        f"Error during cleanup: {in_cleanup}",
    ]
    with pytest.raises(AttributeError, match="_stop_flag"):
        ranger.on_object_in_range(10)


@pytest.mark.parametrize(
    "cm, within", [(400, 20), pytest.param(17.15, 0.2, marks=pytest.mark.realtime)]
)
def test_the_echo_gives_the_distance_whatever_the_wall_clock_does(cm, within, ranger, monkeypatch):
    Ultrasonic(TRIGGER, ECHO, cm)
    with monkeypatch.context() as patch:
        patch.setattr("time.time", itertools.count(0, 3600).__next__)
        wait_until(lambda: abs(ranger.get_distance_cm() - cm) < within)
    kept = ranger.last_distance_cm
    assert kept == round(kept, 2) == pytest.approx(cm, abs=within)


@pytest.mark.parametrize(
    "levels, last_level, least_seconds",
    [([0], 1, 1), ([1, 1], 0, 0), ([0, 1], 0, 0)],
    ids=["never falls", "high from the start", "too short to be timed"],
)
def test_half_an_echo_is_no_distance(levels, last_level, least_seconds, ranger, capsys):
    pin(ECHO).source = itertools.chain(levels, itertools.repeat(last_level)).__next__
    ranger.last_distance_cm = 12.5
    started = time.monotonic()
    assert (ranger.get_distance_cm(), ranger.last_distance_cm) == (-1, 12.5)
    assert time.monotonic() - started >= least_seconds
    assert capsys.readouterr().out == ""


def test_without_an_echo_other_threads_wait_at_first_and_then_run(ranger, monkeypatch):
    monkeypatch.setattr(GPIO, "input", Ultrasonic(TRIGGER, ECHO, None).read_echo)
    results = []
    measuring = threading.Thread(target=lambda: results.append(ranger.get_distance_cm()))
    ticks = [time.monotonic()]
    measuring.start()
    while not results:
        time.sleep(0.001)
        ticks.append(time.monotonic())
    assert results == [-1] and ticks[-1] - ticks[0] > 1
    assert 0.06 <= max(later - earlier for earlier, later in zip(ticks, ticks[1:])) < 0.9


def test_measurements_take_turns_also_after_ctrl_c(ranger, monkeypatch):
    with monkeypatch.context() as patch, pytest.raises(KeyboardInterrupt):
        patch.setattr(GPIO, "input", raising(KeyboardInterrupt()))
        ranger.get_distance_cm()

    part = Ultrasonic(TRIGGER, ECHO, 600)
    threads = [threading.Thread(target=ranger.get_distance_cm, daemon=True) for _ in range(4)]
    for thread in threads:
        thread.start()
    wait_until(lambda: not any(thread.is_alive() for thread in threads))
    assert (part.bursts, part.early_triggers) == (4, 0)


def test_each_inch_reading_measures_anew(scripted):
    for cm, inches, kept in [(17.15, 6.75, 6.75), (254, 100, 100), (-1, -1, 100)]:
        scripted.cm = cm
        assert (scripted.get_distance_in(), scripted.get_distance_inch()) == (inches, inches)
        assert scripted.last_distance_in == kept


@pytest.mark.parametrize(
    "cm, arguments, in_range",
    [
        (50, (), True),
        (50.01, (), False),
        (25.5, (" 25.5 ",), True),
        (127, (None, "in"), True),
        (26, (10, "in"), False),
        (-1, ("far",), False),
    ],
)
def test_the_range_includes_its_limit(cm, arguments, in_range, scripted):
    scripted.cm = cm
    assert scripted.is_object_within_range(*arguments) is in_range


def test_the_range_check_refuses_other_units_and_limits(scripted, capsys):
    assert scripted.is_object_within_range(unit="UNIT_CM") is False
    assert (capsys.readouterr().out, scripted.last_distance_cm) == ("Invalid Unit\n", -1)
    with pytest.raises(ValueError):
        scripted.is_object_within_range(max_distance="far")


@pytest.mark.parametrize("unit, near, far", [("UNIT_CM", 25.4, 127), ("UNIT_IN", 10, 50)])
def test_a_watcher_reports_every_cycle_and_sets_the_usual_range(unit, near, far, scripted, pauses):
    heard = []
    next_distances = [127, 25.4, -1]

    def listener(in_range, distance):
        heard.append((in_range, distance))
        if next_distances:
            scripted.cm = next_distances.pop(0)
        else:
            scripted.remove_event_listener()
            heard.append("removed")

    scripted.cm = 25.4
    threads = threading.active_count()
    scripted.add_event_listener(max_distance=near, unit=unit, callback=listener, interval=0.25)
    wait_until(lambda: "removed" in heard and threading.active_count() <= threads)
    assert heard == [(True, near), (False, far), (True, near), (False, near), "removed"]
    assert (pauses, scripted._callback_thread) == ([0.25] * 4, None)
    scripted.cm = 26
    assert scripted.is_object_within_range() is False


def test_the_signal_carries_centimetres_to_the_gui_thread(scripted, qtbot, monkeypatch):
    pauses = set()
    sleep = time.sleep
    monkeypatch.setattr("time.sleep", lambda seconds: (pauses.add(seconds), sleep(0.001)))
    heard = received(scripted.signals.inRange)
    threads = set()
    scripted.signals.inRange.connect(lambda: threads.add(threading.current_thread()))
    scripted.on_object_in_range(7, "in")
    qtbot.waitUntil(lambda: len(heard) >= 2, timeout=30_000)
    assert heard[:2] == [(True, 17.15)] * 2
    assert (threads, pauses, scripted._cached_unit) == ({threading.current_thread()}, {0.2}, "cm")


def test_one_stop_ends_all_watchers_and_a_new_start_revives_none(scripted):
    calls, go_on = [], threading.Event()
    scripted.add_event_listener(50, "cm", lambda *_: (calls.append("old"), go_on.wait(60)), 0)
    older = scripted._callback_thread
    scripted.on_object_in_range(50, interval_ms=1)
    newer = scripted._callback_thread
    wait_until(lambda: calls)
    scripted.remove_event_listener()
    assert (older.is_alive(), newer.is_alive(), scripted._callback_thread) == (True, False, None)

    scripted.add_event_listener(50, "cm", lambda *_: calls.append("new"), 0.001)
    go_on.set()
    wait_until(lambda: not older.is_alive() and calls.count("new") > 1)
    assert calls.count("old") == 1


def test_an_error_ends_its_watcher_alone(scripted, monkeypatch):
    errors = []
    monkeypatch.setattr(threading, "excepthook", lambda report: errors.append(report.exc_type))
    scripted.on_object_in_range(50, interval_ms=1)
    sound = scripted._callback_thread
    scripted.add_event_listener(50, "cm", None, 0)
    scripted.on_object_in_range(50, interval_ms=-1)
    wait_until(lambda: len(errors) == 2)
    assert set(errors) == {TypeError, ValueError} and sound.is_alive()
    scripted.remove_event_listener()
    sound.join()


def test_the_process_exits_while_watchers_run():
    assert_exits_cleanly(
        """
        import threading
        from PyQt5.QtCore import QCoreApplication, Qt
        from LiveKy050Sensor import LiveKy050Sensor
        """,
        """
        class Instant(LiveKy050Sensor):
            def get_distance_cm(self):
                return 10

        app = QCoreApplication([])
        sys.setswitchinterval(0.0002)
        emitted = threading.Event()
        emitting = Instant(5, 6)
        echoless, released = LiveKy050Sensor(23, 24), LiveKy050Sensor(7, 8)
        released.cleanup()
        emitting.signals.inRange.connect(lambda: emitted.set(), Qt.DirectConnection)
        emitting.signals.inRange.connect(lambda: None)

        echoless.add_event_listener(50, "cm", max, 0)  # polling
        released.add_event_listener(50, "cm", max, 0.001)  # printing
        emitting.add_event_listener(50, "cm", max, 60)  # in its pause
        emitting.on_object_in_range(50, interval_ms=0)  # in Qt
        emitted.wait()
        """,
    )


def test_a_callback_that_never_returns_does_not_keep_the_process():
    run_host(
        """
        import threading
        from LiveKy050Sensor import LiveKy050Sensor
        called = threading.Event()
        stuck = lambda *_: (called.set(), threading.Event().wait())
        LiveKy050Sensor(23, 24).add_event_listener(50, "no unit", stuck, 0)
        called.wait()
        """,
        timeout=60,
    )
