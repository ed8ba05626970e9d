import operator
import signal
import sys
import threading
import time
import tracemalloc
import weakref
from math import inf, nan

import pytest
from LiveStepperMotor import LiveStepperMotor, _StepperWorker, _usleep_busy
from PyQt5.QtCore import QCoreApplication
from RPi import GPIO
from sim import pins
from sim.parts.stepper_driver import StepperDriver
from support import EXITS, assert_exits_cleanly, no_numbering_mode, raising, received, run_host, wait_until

DIR, STEP, ENABLE = 20, 21, 0
FAST = 5000
STOPPED = "Stopped by user."


class Rig:
    """A motor on its driver, and the reports that its host has received."""

    def __init__(self):
        self.driver = StepperDriver(DIR, STEP, ENABLE)
        self.motor = LiveStepperMotor(DIR, STEP, ENABLE)
        self.reports = received(self.motor.aborted)
        self.motor.finished.connect(lambda reports=self.reports: reports.append("finished"))

    def stop_during(self, *pulses):
        stop = self.motor.stop_rotation
        self.driver.after_step = lambda count: count in pulses and stop()

    def outcome(self):
        """Lets the move end, and gives the position and every report."""
        assert self.motor._worker.wait(60_000)
        QCoreApplication.processEvents()
        assert not self.driver.step_is_high
        return self.driver.position, self.reports


@pytest.fixture
def rig(qapp):
    built = Rig()
    yield built
    if built.motor._worker is not None:
        built.motor._worker._halt()
        built.motor._worker.wait()


def members(owner, names):
    return operator.attrgetter(*names.split())(owner)


def test_the_constructor_drives_its_pins_low_in_the_numbering_that_it_finds():
    no_numbering_mode()
    pins.pin(DIR).latch = pins.pin(STEP).latch = pins.pin(ENABLE).latch = 1
    assert LiveStepperMotor(DIR, STEP, ENABLE, 10).default_pulse_high_us == 30
    assert [(n, pins.pin(n).level) for n in pins.in_use()] == [(ENABLE, 0), (DIR, 0), (STEP, 0)]

    GPIO.cleanup()
    GPIO.setmode(GPIO.BOARD)
    assert LiveStepperMotor(11, 12.7, default_pulse_high_us="45").default_pulse_high_us == 45
    with pytest.raises(TypeError, match="step_pin"):
        LiveStepperMotor(13, "15")
    assert pins.in_use() == [17, 18]


@pytest.mark.parametrize("clockwise, position", [("yes", 40), (None, -40)])
def test_a_move_makes_its_pulses_and_reports_through_the_event_loop(rig, clockwise, position):
    rig.motor.rotate(clockwise, 40.7, FAST, accel_ms=4, decel_ms=-1, start_freq_pps=1000)
    rig.motor._worker.wait()
    rig.motor.stop_rotation()
    assert rig.reports == []
    assert rig.outcome() == (position, ["finished"])


def test_no_pulse_is_shorter_than_its_interval_or_its_high_time(rig):
    rig.motor.default_pulse_high_us = 450
    rig.motor.rotate(True, 10, 4000, 3, 3, start_freq_pps=200)
    rig.outcome()
    times = [step.time_ns for step in rig.driver.steps]
    for start, end, interval in zip(times, times[1:], rig.motor._worker.intervals_us):
        assert end - start >= interval * 1000
    assert min(rig.driver.high_times_ns) >= 450_000


@pytest.mark.parametrize(
    "speed, wanted, start",
    [(800, None, 60), (300, None, 30), (40, None, 10), (6, None, 6), (800, 0.25, 1), (800, nan, 1),
     (800, 100, 100), (50, 100, 50)],
)
def test_both_kinds_of_move_choose_the_same_start_frequency(rig, speed, wanted, start):
    asked = {}
    rig.motor._build_trapezoid = lambda **move: asked.update(move)
    rig.motor.rotate(True, 5, speed, -200, 7.9, wanted, pulse_high_us=10)
    assert asked == dict(pulses=5, f_start=start, f_cruise=speed, t_accel_ms=0, t_decel_ms=7)
    assert rig.motor._worker.pulse_high_us == 10
    rig.motor.rotate_continuous(True, speed, -100, 2.9, wanted, min_interval_us=10)
    settings = members(rig.motor._worker, "f_start f_cruise t_accel_ms t_decel_ms min_interval_us")
    assert settings == (start, speed, 0, 2, 50)


def test_a_continuous_run_hands_its_worker_the_floors_itself(rig, monkeypatch):
    given = []

    class Recording(_StepperWorker):  # as a worker with no floors of its own would be given
        def __init__(self, *pins, **settings):
            given.append(settings)
            super().__init__(*pins, **settings)

    monkeypatch.setattr(sys.modules["LiveStepperMotor"], "_StepperWorker", Recording)
    rig.motor.rotate_continuous(0, FAST, -100, -1.5, 200, min_interval_us=10)
    assert given == [
        dict(step_pin=STEP, dir_pin=DIR, intervals_us=None, continuous=True, clockwise=False,
             f_start=200, f_cruise=FAST, t_accel_ms=0, t_decel_ms=0, min_interval_us=50,
             pulse_high_us=120)
    ]


def test_a_request_that_is_empty_or_fails_leaves_the_running_move_alone(rig):
    motor = rig.motor
    motor.rotate_continuous(True, 500, 0, 0)
    running = motor._worker
    motor.rotate(False, 0, 800)
    motor.rotate(False, -3, 800)
    motor.rotate(False, 10, 0.0)
    motor.rotate_continuous(False, -1)
    assert rig.reports == ["finished"] * 4
    with pytest.raises(TypeError, match="pulses.*int.*str"):
        motor.rotate(False, "10", 800)
    with pytest.raises(TypeError, match="accel_ms"):
        motor.rotate_continuous(False, 800, "5")
    with pytest.raises(MemoryError):
        motor.rotate(False, 2**50, 800)
    assert motor._worker is running and running.isRunning() and not running._stop


@pytest.mark.parametrize("pulse", [3, 10])
def test_a_stop_ends_a_finite_move_after_the_pulse_in_progress_even_the_last(rig, pulse):
    rig.stop_during(pulse)
    rig.motor.rotate(True, 10, FAST, decel_ms=2, start_freq_pps=1000)
    assert rig.outcome() == (pulse, [STOPPED])


@pytest.mark.parametrize(
    "stops, decel_ms, pulses, report",
    [
        ([40], 10, 40 + 30, STOPPED),
        ([40, 45], 10, 40 + 30, STOPPED),
        ([40], 0, 40, STOPPED),
        ([30], 10, 30 + 30, STOPPED),  # in the last pulse of the ramp up
        ([15], 10, 15 + 20, "Stopped during acceleration."),  # at 3000 pulses a second
    ],
)
def test_a_continuous_run_ramps_down_from_the_speed_it_has(rig, stops, decel_ms, pulses, report):
    rig.stop_during(*stops)
    rig.motor.rotate_continuous(False, FAST, 10, decel_ms, start_freq_pps=1000)
    assert rig.outcome() == (-pulses, [report])


def test_a_new_move_waits_for_the_ramp_down_of_the_one_that_it_replaces(rig):
    rig.motor.rotate_continuous(True, FAST, 0, 10, start_freq_pps=1000)
    replaced = weakref.ref(rig.motor._worker)
    wait_until(lambda: rig.driver.steps)
    at_least = len(rig.driver.steps) + 30
    rig.motor.rotate(False, 7, FAST)
    assert replaced() is None and rig.reports == []
    assert rig.outcome()[1] == [STOPPED, "finished"]
    directions = [step.clockwise for step in rig.driver.steps]
    assert directions[:at_least] == [True] * at_least
    assert directions[-8:] == [True] + [False] * 7


def test_moves_in_quick_succession_report_once_each(rig):
    for pulses in range(1, 101):
        rig.motor.rotate(True, pulses % 3 + 1, FAST)
    assert len(rig.outcome()[1]) == 100


def test_cleanup_ends_the_move_and_leaves_the_motor_usable(rig):
    rig.motor.rotate(True, 100_000, FAST)
    rig.motor.cleanup()
    assert not rig.motor._worker.isRunning() and pins.pin(DIR).level == 1
    position = rig.driver.position
    rig.motor.rotate(True, 3, FAST)
    assert rig.outcome() == (position + 3, [STOPPED, "finished"])

    GPIO.output(STEP, GPIO.HIGH)
    rig.motor._worker.isRunning = raising(KeyError())
    with pytest.raises(KeyError):
        rig.motor.cleanup()
    del rig.motor._worker.isRunning
    assert not rig.driver.step_is_high


SLOW_PULSE = operator.methodcaller("rotate", True, 10, 1, pulse_high_us=10**9)  # 17 minutes high
CLEANUP = operator.methodcaller("cleanup")


def time_out(*_):
    raise TimeoutError("the host's own time limit")


@pytest.mark.parametrize(
    "move, end",
    [
        (SLOW_PULSE, CLEANUP),
        (operator.methodcaller("rotate_continuous", True, 800, 0, 0, min_interval_us=10**10), CLEANUP),
        (operator.methodcaller("rotate_continuous", True, 800, 0, decel_ms=10**9), CLEANUP),
        (SLOW_PULSE, operator.methodcaller("rotate", False, 1, FAST)),
    ],
    ids=["a high time", "a low time", "a ramp down", "a new move"],
)
@pytest.mark.parametrize(
    "pressed, handler, error",
    [
        (signal.SIGINT, signal.default_int_handler, KeyboardInterrupt),
        (signal.SIGUSR1, time_out, TimeoutError),  # not SIGALRM: the tests' own time limit has it
    ],
    ids=["Ctrl-C", "an error of a signal handler"],
)
def test_a_signal_ends_a_wait_for_a_move_at_once_and_the_move_with_it(
    rig, move, end, pressed, handler, error
):
    move(rig.motor)
    worker = rig.motor._worker
    wait_until(lambda: rig.driver.steps)
    rescue = threading.Timer(30, worker._halt)  # ends a wait that the signal cannot
    rescue.start()

    def press():  # once the motor has asked for the stop: it lets go of the GIL only to wait
        wait_until(lambda: worker._stop)
        signal.pthread_kill(threading.main_thread().ident, pressed)

    previous = signal.signal(pressed, handler)
    try:
        threading.Thread(target=press).start()
        began = time.monotonic()
        with pytest.raises(error):
            end(rig.motor)
    finally:
        signal.signal(pressed, previous)
    assert time.monotonic() - began < rescue.interval
    rescue.cancel()
    assert not worker.isRunning() and rig.motor._worker is worker
    position = rig.driver.position
    assert rig.outcome() == (position, [STOPPED])


@pytest.mark.parametrize("ramp", ["accel_ms", "decel_ms"])
def test_a_ramp_of_days_is_played_without_a_list_of_its_pulses(rig, ramp):
    tracemalloc.start()
    try:
        rig.motor.rotate_continuous(True, 800, **{"accel_ms": 0, "decel_ms": 0, ramp: 10**9})
        if ramp == "decel_ms":
            rig.motor.stop_rotation()  # before the first pulse, so every pulse is of the ramp down
        wait_until(lambda: len(rig.driver.steps) >= 2)
        assert tracemalloc.get_traced_memory()[1] < 10**7
    finally:
        tracemalloc.stop()


@pytest.mark.parametrize("error", [OSError("lost"), SystemExit("lost")])
@pytest.mark.parametrize("failing_write", range(6))
def test_a_write_that_fails_ends_the_move_with_step_low(rig, monkeypatch, failing_write, error):
    writes = [GPIO.output] * 7
    writes[failing_write] = raising(error)
    monkeypatch.setattr(GPIO, "output", lambda *given: writes.pop(0)(*given))
    rig.motor.rotate(True, 2, FAST)
    assert rig.outcome() == (failing_write // 2, ["Runtime error: lost"])


def test_refused_pins_give_one_report_with_the_first_error(rig, capfd):
    rig.motor.dir_pin = 99
    GPIO.cleanup(STEP)
    rig.motor.rotate(True, 2, FAST)
    assert rig.outcome() == (0, ["Runtime error: The channel sent is invalid on a Raspberry Pi"])
    assert capfd.readouterr() == ("", "")


def test_a_ramp_that_cannot_be_built_is_reported(rig):
    rig.motor.rotate_continuous(True, inf)
    assert rig.outcome() == (0, ["Runtime error: cannot convert float infinity to integer"])


def test_the_stored_settings_start_a_run_and_only_their_setter_changes_them(rig):
    def stored():
        return motor.get_direction(), motor.get_speed(), motor.get_accel(), motor.get_decel()

    motor = rig.motor
    assert repr(stored()) == "(True, 800.0, 500, 500)"
    motor.set_rotate_continuous_params(0, 0.5, -5, 7.8)
    with pytest.raises(TypeError, match="decel_ms"):
        motor.set_rotate_continuous_params(True, 900, 1, None)
    motor.rotate_continuous(True, FAST, 0, 0)
    assert repr(stored()) == "(False, 1.0, 0, 7)"

    motor.set_rotate_continuous_params(False, 900, 30, 20)
    motor.start_rotate_continuous()
    settings = members(motor._worker, "continuous clockwise f_start f_cruise t_accel_ms t_decel_ms")
    assert settings == (True, False, 60, 900, 30, 20)


def test_the_workers_settings_have_defaults_and_floors():
    names = "f_start f_cruise t_accel_ms t_decel_ms min_interval_us pulse_high_us dir_settle_us"
    usual = _StepperWorker(dir_pin=DIR, step_pin=STEP)
    assert members(usual, names) == (40, 800, 500, 500, 200, 120, 5)
    assert (usual.intervals_us, usual._last_interval_us) == ([], 25_000)
    low = _StepperWorker(STEP, DIR, **dict(zip(names.split(), (0.5, nan, -10, 499.9, 20, 2, 0))))
    assert members(low, names) == (1, 1, 0, 499, 50, 5, 5)
    with pytest.raises(TypeError):
        _StepperWorker(STEP, DIR, [200])


@pytest.mark.parametrize(
    "settings, pulses, report",
    [
        (dict(intervals_us=[200]), 0, STOPPED),
        (dict(continuous=True, t_accel_ms=0), 0, STOPPED),
        (dict(continuous=True, f_start=60, t_decel_ms=50), 3, "Stopped during acceleration."),
    ],
)
def test_a_stop_before_the_start_is_honoured(rig, settings, pulses, report):
    worker = rig.motor._worker = _StepperWorker(STEP, DIR, **settings)
    worker.aborted.connect(rig.motor.aborted)
    worker.stop()
    worker.start()
    assert rig.outcome() == (pulses, [report]) and pins.pin(DIR).level == 1


@pytest.mark.parametrize(
    "speed, high_us", [(FAST, 120), (500, 120), (FAST, 300)]  # spun, slept, and with no low time
)
def test_the_host_runs_during_a_move_over_a_pin_function_in_c(rig, monkeypatch, speed, high_us):
    monkeypatch.setattr(GPIO, "output", operator.is_)
    rig.motor.rotate(True, speed * 30, speed, pulse_high_us=high_us)
    wait_until(lambda: rig.motor._worker._last_interval_us == 1_000_000 // speed)
    rig.motor.stop_rotation()
    assert rig.outcome()[1] == [STOPPED]


def test_short_pulses_keep_the_gil_from_one_to_the_next_yet_give_it_up_in_the_move(rig, monkeypatch):
    """Beside a thread that computes, each taking of the GIL back can wait for its switch interval."""
    progress, done = [], threading.Event()

    def compute():
        while not done.is_set():
            progress.append(None)

    busy = threading.Thread(target=compute)
    busy.start()
    # Pins written in C, which note how far the computing thread has come at each write.
    seen = []
    monkeypatch.setattr(GPIO, "output", next)
    rig.motor.dir_pin = iter(())
    rig.motor.step_pin = map(seen.append, iter(progress.__len__, None))
    rig.motor.rotate(True, 400, FAST)
    rig.motor._worker.wait()
    done.set()
    busy.join()
    rises = seen[::2]
    kept = sum(earlier == later for earlier, later in zip(rises, rises[1:]))
    assert len(rises) - 1 - kept > 0 and kept > len(rises) / 2


def test_a_long_wait_lasts_its_time_unless_ctrl_c_ends_it():
    _usleep_busy(-(2**70))
    with pytest.raises(OverflowError):
        _usleep_busy(2**62)
    start = time.monotonic()
    _usleep_busy(130_000)
    assert time.monotonic() - start >= 0.13
    with pytest.raises(KeyboardInterrupt):
        threading.Timer(0.01, signal.raise_signal, [signal.SIGINT]).start()
        _usleep_busy(60_000_000)
    assert time.monotonic() - start < 60


def test_a_dropped_motor_plays_its_move_to_the_end(rig):
    dropped = threading.Event()
    rig.driver.after_step = lambda count: dropped.wait(60)
    motor = LiveStepperMotor(DIR, STEP)
    motor.rotate(True, 20, FAST)
    gone, worker = weakref.ref(motor), weakref.ref(motor._worker)
    del motor
    dropped.set()
    assert gone() is None and worker().wait(60_000)
    rig.motor.rotate(True, 1, FAST)
    assert worker() is None
    assert rig.outcome() == (21, ["finished"])


@pytest.mark.parametrize("application", ["QCoreApplication([])", "None"])
def test_the_process_exits_in_mid_move_without_a_ramp_and_with_step_low(application):
    printed = assert_exits_cleanly(
        """
        import atexit, time
        atexit.register(lambda: print(any(driver.step_is_high for driver in drivers)))  # runs last
        from PyQt5.QtCore import QCoreApplication
        from sim.parts.stepper_driver import StepperDriver
        from LiveStepperMotor import LiveStepperMotor
        """,
        f"""
        app = {application}
        drivers = [StepperDriver(n, n + 1) for n in (2, 4, 6, 8)]
        kept, stopping = LiveStepperMotor(2, 3), LiveStepperMotor(4, 5)
        kept.rotate(True, 1_000_000, 1000, pulse_high_us=900)
        stopping.rotate_continuous(True, 500, 0, decel_ms=600_000)
        LiveStepperMotor(6, 7).rotate_continuous(True, 500, 0, decel_ms=600_000)
        LiveStepperMotor(8, 9).rotate(True, 1, 1, pulse_high_us=600_000_000)
        while not all(driver.steps for driver in drivers):
            time.sleep(0.001)
        stopping.stop_rotation()
        LiveStepperMotor(10, 11).rotate_continuous(True, 500, decel_ms=600_000)  # barely begun
        """,
    )
    assert printed == ["False\n"] * EXITS


def test_a_daemon_thread_cannot_start_a_move_that_nobody_would_halt():
    finished = run_host(
        """
        import atexit, threading, PyQt5.QtCore

        @atexit.register  # runs after the module's own hooks, and before PyQt's
        def let_it_try():
            ending.set()
            late.join()

        from LiveStepperMotor import LiveStepperMotor
        motor, ending = LiveStepperMotor(20, 21), threading.Event()
        motor.rotate(True, 1, 1000)

        def move_late():
            ending.wait()
            try:
                motor.rotate_continuous(True, 500)
            except RuntimeError as refusal:
                print(refusal)

        late = threading.Thread(target=move_late, daemon=True)
        late.start()
        """
    )
    assert finished.stdout == "cannot start a thread while the host is ending\n"
