"""The simulated GPIO layer refuses what the real one refuses, or the other tests prove little."""

import enum
import gc
import inspect
import itertools
import math
import sys
import threading
import warnings

import pytest
import sim
from RPi import GPIO
from RPi.GPIO import BOTH, FALLING, HIGH, IN, OUT, PUD_DOWN, PUD_UP, RISING
from sim import clock
from sim.pins import Pwm, pin
from support import no_numbering_mode, single, wait_until


class Channel(enum.IntEnum):
    FIVE = 5


class Index:
    def __init__(self, number):
        self.number = number

    def __index__(self):
        return self.number


def an_output():
    GPIO.setup(5, OUT)


def an_input():
    GPIO.setup(5, IN)


def detecting():
    an_input()
    GPIO.add_event_detect(5, BOTH)


def with_pwm():
    an_output()
    return GPIO.PWM(5, 100)


def in_board_numbering():
    no_numbering_mode()
    GPIO.setmode(GPIO.BOARD)


def warnings_as_errors():
    warnings.simplefilter("error")  # for the rest of the test


NO_MODE = r"Please set pin numbering mode using GPIO.setmode\(GPIO.BOARD\) or GPIO.setmode\(GPIO.BCM\)"
NOT_AN_INTEGER = "cannot be interpreted as an integer|integer argument expected|an integer is required"
NOT_A_CHANNEL = "Channel must be an integer or list/tuple of integers"
NOT_AN_ITEM = "^Channel must be an integer$"
INVALID = "The channel sent is invalid on a Raspberry Pi"
TOO_LARGE = "^Python int too large to convert to C long$"
ERROR_SET = f"returned a result with an {'exception' if sys.version_info >= (3, 10) else 'error'} set$"
NOT_AN_OUTPUT = "The GPIO channel has not been set up as an OUTPUT"
NOT_AN_INPUT = r"You must setup\(\) the GPIO channel as an input first"
CALLABLE = "Parameter must be callable"
BAD_DUTY = "dutycycle must have a value from 0.0 to 100.0"
BAD_FREQUENCY = "frequency must be greater than 0.0"
NO_ATTRIBUTE = "^'RPi.GPIO.PWM' object has no attribute 'frequency'$"


def no_keywords(function):
    return rf"^{function}\(\) takes no keyword arguments$"


@pytest.mark.parametrize(
    "prepare, call, error, text",
    [
        (no_numbering_mode, lambda _: GPIO.setup(5, OUT), RuntimeError, NO_MODE),
        (no_numbering_mode, lambda _: GPIO.PWM(5, 100), RuntimeError, NO_MODE),
        (no_numbering_mode, lambda _: GPIO.setup(5, 7), ValueError, "invalid direction"),  # checked first
        (None, lambda _: GPIO.setmode(GPIO.BOARD), ValueError, "A different mode has already been set!"),
        (None, lambda _: GPIO.setmode(99), ValueError, "A different mode"),
        (no_numbering_mode, lambda _: GPIO.setmode(99), ValueError, "An invalid mode was passed"),
        (None, lambda _: GPIO.setmode(None), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.setmode(), TypeError, r"^function takes exactly 1 argument \(0 given\)$"),
        (None, lambda _: GPIO.setmode(mode=GPIO.BCM), TypeError, no_keywords("setmode")),
        (None, lambda _: GPIO.getmode(mode=GPIO.BCM), TypeError, no_keywords("getmode")),
        (None, lambda _: GPIO.setwarnings(None), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.setup(54, OUT), ValueError, INVALID),
        (in_board_numbering, lambda _: GPIO.setup(27, OUT), ValueError, INVALID),  # gpio 0
        (in_board_numbering, lambda _: GPIO.setup(41, OUT), ValueError, INVALID),
        (None, lambda _: GPIO.setup("5", OUT), ValueError, NOT_A_CHANNEL),
        (None, lambda _: GPIO.setup(5.0, OUT), ValueError, NOT_A_CHANNEL),
        (None, lambda _: GPIO.setup(Index(5), OUT), ValueError, NOT_A_CHANNEL),
        (None, lambda _: GPIO.setup([5, "6"], OUT), ValueError, NOT_AN_ITEM),
        (None, lambda _: GPIO.setup(5, 1.0), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.setup(5, OUT, initial=None), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.setup(5, IN, pull_up_down=None), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.setup(5, OUT, pull_up_down=PUD_UP), ValueError, "not valid for outputs"),
        (None, lambda _: GPIO.setup(5, IN, initial=0), ValueError, "not valid for inputs"),
        (None, lambda _: GPIO.setup(5, IN, 7), ValueError, "Invalid value for pull_up_down"),
        (None, lambda _: GPIO.setup(5), TypeError, r"missing required argument 'direction' \(pos 2\)$"),
        (None, lambda _: GPIO.setup(5, IN, pull=PUD_UP), TypeError, "^'pull' is an invalid keyword argument"),
        (None, lambda _: GPIO.setup(5, IN, 20, -1, 0), TypeError, r"takes at most 4 arguments \(5 given\)$"),
        (None, lambda _: GPIO.setup(5, IN, channel=5), TypeError, r"\('channel'\) and position \(1\)$"),
        (None, lambda _: GPIO.setup(2**63, 7), OverflowError, TOO_LARGE),  # read before the direction
        (warnings_as_errors, lambda _: GPIO.setup([2, "x"], IN, PUD_UP), ValueError, NOT_AN_ITEM),
        (None, lambda _: GPIO.output(5, HIGH), RuntimeError, NOT_AN_OUTPUT),
        (an_input, lambda _: GPIO.output(5, HIGH), RuntimeError, NOT_AN_OUTPUT),
        (an_output, lambda _: GPIO.output(5, 1.0), ValueError, "Value must be an integer/boolean or a"),
        (an_output, lambda _: GPIO.output(5, [1]), RuntimeError, "Number of channels != number of values"),
        (an_output, lambda _: GPIO.output([5, 6], [1]), RuntimeError, "Number of channels"),
        (an_output, lambda _: GPIO.output([5], [None]), ValueError, "^Value must be an integer or boolean$"),
        (an_output, lambda _: GPIO.output(channel=5, value=1), TypeError, no_keywords("output")),
        (an_output, lambda _: GPIO.output(5), TypeError, r"^function takes exactly 2 arguments \(1 given\)$"),
        (an_output, lambda _: GPIO.output([], 2**63), OverflowError, TOO_LARGE),
        (an_output, lambda _: GPIO.output(2**63, [1, 0]), OverflowError, TOO_LARGE),
        (None, lambda _: GPIO.input(5), RuntimeError, r"You must setup\(\) the GPIO channel first"),
        (an_input, lambda _: GPIO.input(channel=5), TypeError, no_keywords("input")),
        (an_input, lambda _: GPIO.input(5.0), TypeError, NOT_AN_INTEGER),
        (None, lambda _: GPIO.cleanup(None), ValueError, NOT_A_CHANNEL),
        (None, lambda _: GPIO.cleanup(2**63), OverflowError, TOO_LARGE),  # before the registers are mapped
        (warnings_as_errors, lambda _: GPIO.cleanup(), SystemError, "^<built-in function cleanup>"),
        (an_input, lambda _: GPIO.add_event_detect(5, BOTH, callback=None), TypeError, CALLABLE),
        (an_input, lambda _: GPIO.add_event_detect(5, BOTH, callback=3), TypeError, CALLABLE),
        (an_input, lambda _: GPIO.add_event_detect(5, BOTH, bouncetime=None), TypeError, NOT_AN_INTEGER),
        (an_input, lambda _: GPIO.add_event_detect(5, BOTH, bouncetime=0), ValueError, "Bouncetime must"),
        (an_input, lambda _: GPIO.add_event_detect(5, 30), ValueError, "RISING, FALLING or BOTH"),
        (an_input, lambda _: GPIO.add_event_detect(channel=5, edge=BOTH), TypeError, r"'gpio' \(pos 1\)$"),
        (an_output, lambda _: GPIO.add_event_detect(5, BOTH), RuntimeError, NOT_AN_INPUT),
        (detecting, lambda _: GPIO.add_event_detect(5, BOTH), RuntimeError, "Conflicting edge detection"),
        (an_input, lambda _: GPIO.add_event_callback(5, print), RuntimeError, "add_event_detect first"),
        (detecting, lambda _: GPIO.add_event_callback(5, None), TypeError, CALLABLE),
        (detecting, lambda _: GPIO.add_event_callback(5, print, 3), TypeError, r"most 2 arguments \(3 given"),
        (None, lambda _: GPIO.remove_event_detect(5), RuntimeError, "No access"),  # nothing set up yet
        (an_input, lambda _: GPIO.wait_for_edge(5, BOTH, timeout=0), ValueError, "Timeout must be"),
        (an_input, lambda _: GPIO.wait_for_edge(5, BOTH, timeout=None), TypeError, NOT_AN_INTEGER),
        (with_pwm, lambda _: GPIO.PWM(5, 100), RuntimeError, "A PWM object already exists"),
        (an_input, lambda _: GPIO.PWM(5, 100), RuntimeError, "as an output first"),
        (an_output, lambda _: GPIO.PWM(5, 0), ValueError, BAD_FREQUENCY),
        (an_output, lambda _: GPIO.PWM(5, -math.inf), ValueError, BAD_FREQUENCY),
        (an_output, lambda _: GPIO.PWM(5, "50"), TypeError, "must be real number, not str"),
        (an_output, lambda _: GPIO.PWM(channel=5, frequency=50), TypeError, r"2 arguments \(0 given\)"),
        (with_pwm, lambda pwm: pwm.start(100.00001), ValueError, BAD_DUTY),
        (with_pwm, lambda pwm: pwm.start(math.inf), ValueError, BAD_DUTY),
        (with_pwm, lambda pwm: pwm.ChangeDutyCycle(-1), ValueError, BAD_DUTY),
        (with_pwm, lambda pwm: pwm.start(None), TypeError, "must be real number, not NoneType"),
        (with_pwm, lambda pwm: pwm.start(dutycycle=5), TypeError, no_keywords("start")),
        (with_pwm, lambda pwm: pwm.stop(now=True), TypeError, no_keywords("stop")),
        (with_pwm, lambda pwm: pwm.frequency, AttributeError, NO_ATTRIBUTE),
        (with_pwm, lambda pwm: setattr(pwm, "frequency", 50), AttributeError, NO_ATTRIBUTE),
        (with_pwm, lambda pwm: pwm.ChangeFrequency(1e-46), ValueError, BAD_FREQUENCY),  # a C float's 0
    ],
)
def test_what_the_real_layer_refuses(prepare, call, error, text):
    prepared = prepare() if prepare else None
    with pytest.raises(error, match=text):
        call(prepared)


def latch_set():
    pin(5).latch = 1  # from an earlier program


def two_outputs():
    GPIO.setup([5, 6], OUT)


def started(pwm, duty):
    pwm.start(duty)
    return pwm


def duty_of(number):
    return pin(number).pwm.duty


@pytest.mark.parametrize(
    "prepare, call, seen",
    [
        (None, lambda: GPIO.setup(True, OUT), lambda: pin(1).direction == "out"),
        (None, lambda: GPIO.setup(Channel.FIVE, Index(IN)), lambda: pin(5).direction == "in"),
        (None, lambda: GPIO.setup(53, OUT), lambda: pin(53).direction == "out"),
        (None, lambda: GPIO.setup((5, 6), IN, PUD_UP), lambda: GPIO.input(5) + GPIO.input(6) == 2),
        (latch_set, lambda: GPIO.setup(5, OUT, initial=2), lambda: pin(5).latch == 1),  # ignored
        (latch_set, lambda: GPIO.setup(5, OUT, initial=False), lambda: pin(5).latch == 0),
        (in_board_numbering, lambda: GPIO.setup(12, OUT), lambda: pin(18).direction == "out"),
        (two_outputs, lambda: GPIO.output([5, 6], 1), lambda: pin(5).latch + pin(6).latch == 2),
        (an_output, lambda: GPIO.output(5, -1), lambda: pin(5).latch == 1),
        (an_output, lambda: GPIO.output((5,), [True]), lambda: pin(5).latch == 1),
        (an_output, lambda: GPIO.output([], 1), lambda: pin(5).latch == 0),
        (an_output, lambda: GPIO.input(5), lambda: type(GPIO.input(5)) is int),
        (an_input, lambda: GPIO.add_event_detect(5, RISING, bouncetime=-666), lambda: pin(5).detection),
        (an_output, lambda: started(GPIO.PWM(5, 50, foo=1), 100.000001), lambda: duty_of(5) == 100),
        (an_output, lambda: started(GPIO.PWM(5, 0.1), -1e-46), lambda: pin(5).pwm == Pwm(single(0.1), 0)),
        (an_output, lambda: started(GPIO.PWM(5, math.nan), 50), lambda: pin(5).pwm.busy_looping),
        (an_output, lambda: started(GPIO.PWM(5, 2**200), 50), lambda: pin(5).pwm.frequency == math.inf),
        (an_output, lambda: started(GPIO.PWM(5, 100), math.nan), lambda: pin(5).pwm.busy_looping),
        (an_output, lambda: started(GPIO.PWM(5, 100), 50), lambda: not pin(5).pwm.busy_looping),
        (None, lambda: GPIO.gpio_function(5), lambda: GPIO.gpio_function(5) == IN),
    ],
)
def test_what_the_real_layer_accepts(prepare, call, seen):
    if prepare:
        prepare()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        kept = call()  # a PWM object, which would stop its pin's PWM when dropped
    assert seen()
    del kept


NOTHING_TO_CLEAN = "No channels have been set up yet - nothing to clean up!  Try cleaning up at the end"


@pytest.mark.parametrize(
    "prepare, call, text",
    [
        (sim.reset, lambda: GPIO.cleanup(), NOTHING_TO_CLEAN),  # without a mode
        (None, lambda: GPIO.cleanup(), NOTHING_TO_CLEAN),
        (None, lambda: GPIO.cleanup(99), NOTHING_TO_CLEAN),  # nothing is checked before a setup
        (None, lambda: GPIO.cleanup([17, "x"]), NOTHING_TO_CLEAN),
        (lambda: GPIO.gpio_function(5), lambda: GPIO.cleanup(17), NOTHING_TO_CLEAN),
        (an_output, lambda: GPIO.cleanup([]), NOTHING_TO_CLEAN),
        (None, lambda: GPIO.setup(2, IN, PUD_UP), "A physical pull up resistor is fitted on this channel!"),
    ],
)
def test_what_the_real_layer_warns_of(prepare, call, text):
    if prepare:
        prepare()
    mode = GPIO.getmode()
    with pytest.warns(RuntimeWarning, match=text) as warned:
        call()
    assert [warning.filename for warning in warned] == [__file__]  # the caller's line
    assert GPIO.getmode() == mode


def test_the_module_has_the_names_of_the_real_one_and_no_other():
    functions = "setmode getmode setwarnings setup output input cleanup add_event_detect remove_event_detect"
    functions += " add_event_callback event_detected wait_for_edge gpio_function"
    values = "HIGH LOW OUT IN BOARD BCM PUD_OFF PUD_DOWN PUD_UP RISING FALLING BOTH SERIAL SPI I2C HARD_PWM"
    values += " UNKNOWN VERSION RPI_INFO RPI_REVISION PWM"
    assert {name for name in dir(GPIO) if not name.startswith("_")} == set(f"{functions} {values}".split())
    assert (GPIO.PWM.__module__, GPIO.PWM.__name__) == ("RPi.GPIO", "PWM")


def test_a_pwm_refused_on_its_pin_stops_the_one_that_runs_there():
    first = with_pwm()
    first.start(50)
    with pytest.raises(RuntimeError, match="already exists"):
        GPIO.PWM(5, 200)
    assert (pin(5).pwm, pin(5).latch) == (None, 0)
    second = GPIO.PWM(5, 200)  # the record is gone, though the first object lives on
    second.start(20)
    first.ChangeDutyCycle(70)  # every object acts on the pin's record, whoever made it
    assert (pin(5).pwm.frequency, pin(5).pwm.duty) == (200, 70)
    del first
    gc.collect()
    assert pin(5).pwm is None  # dropping any object stops the pin's PWM


def test_a_refused_init_of_a_live_pwm_leaves_its_pin_alone():
    pwm = with_pwm()
    pwm.start(50)
    with pytest.raises(RuntimeError, match="already exists"):
        pwm.__init__(5, 50)
    assert pin(5).pwm == Pwm(100, 50)
    with pytest.raises(RuntimeError, match="already exists"):
        GPIO.PWM(5, 60)  # only the object that was being built is destroyed


def test_a_stopped_pwm_leaves_the_pin_to_the_next_unless_it_is_changed_again():
    pwm = with_pwm()
    pwm.start(50)
    pwm.stop()
    pwm.stop()
    assert pin(5).pwm is None
    pwm.start(10)  # runs again, at the frequency of a new record
    assert (pin(5).pwm.frequency, pin(5).pwm.duty) == (1000, 10)
    pwm.stop()
    pwm.ChangeDutyCycle(30)  # a record again, which does not run
    assert pin(5).pwm is None
    with pytest.raises(RuntimeError, match="already exists"):
        GPIO.PWM(5, 100)
    GPIO.PWM(5, 100)  # the refusal removed it


def test_cleanup_leaves_pwm_running_and_works_without_a_mode():
    pwm = with_pwm()
    pwm.start(50)
    GPIO.cleanup()
    assert GPIO.getmode() is None and pin(5).direction is None
    pwm.ChangeFrequency(25)
    assert pin(5).pwm.frequency == 25
    GPIO.setmode(GPIO.BCM)
    an_output()
    with pytest.raises(RuntimeError, match="already exists"):
        GPIO.PWM(5, 100)


def test_a_whole_cleanup_forgets_the_mode_only_once_a_pin_was_set_up():
    with pytest.raises(OverflowError):
        GPIO.setup(2**63, OUT)  # refused before it maps the registers
    with pytest.warns(RuntimeWarning, match="No channels have been set up yet"):
        GPIO.cleanup()
    assert GPIO.getmode() == GPIO.BCM
    an_output()
    GPIO.cleanup([5])
    assert (GPIO.getmode(), pin(5).direction) == (GPIO.BCM, None)
    GPIO.setwarnings(False)
    GPIO.cleanup()
    assert GPIO.getmode() is None


def test_each_callback_runs_once_for_every_callback_on_the_pin():
    heard = []
    detecting()
    GPIO.add_event_callback(5, lambda n: heard.append(("a", n)))
    GPIO.add_event_callback(5, lambda n: heard.append(("b", n)))
    pin(5).drive(1)
    assert heard == [("a", 5), ("b", 5)] * 2


def test_cleanup_ends_detection_but_keeps_the_callbacks_until_they_are_removed():
    heard = []
    an_input()
    GPIO.add_event_detect(5, RISING, heard.append)
    GPIO.cleanup()
    GPIO.setmode(GPIO.BOARD)
    GPIO.setup(29, IN)  # gpio 5
    GPIO.add_event_detect(29, RISING)
    pin(5).drive(1)
    assert heard == []  # no callback was added: nothing runs them
    GPIO.remove_event_detect(29)
    GPIO.add_event_detect(29, FALLING, lambda n: heard.append(-n))
    pin(5).drive(0)
    assert heard == [-29]  # the earlier one went with remove_event_detect

    GPIO.add_event_callback(29, heard.append)
    GPIO.cleanup(29)
    GPIO.setup(29, IN)
    GPIO.add_event_detect(29, RISING, lambda n: heard.append("new"))
    pin(5).drive(1)
    assert heard == [-29, -29, 29, "new"]  # each callback once, in their order, with the mode of now


@pytest.mark.qt_no_exception_capture
def test_an_error_in_a_callback_goes_to_the_excepthook_and_the_rest_still_run(monkeypatch):
    reported, heard = [], []
    monkeypatch.setattr(sys, "excepthook", lambda kind, error, trace: reported.append(error))
    detecting()
    GPIO.add_event_callback(5, lambda: None)  # takes no channel
    GPIO.add_event_callback(5, heard.append)
    pin(5).drive(1)
    assert heard == [5, 5] and [type(error) for error in reported] == [TypeError] * 2
    assert sys.last_value is reported[-1]


@pytest.mark.qt_no_exception_capture
def test_an_exit_request_from_a_callback_ends_every_pins_callbacks_until_a_reset(monkeypatch, capfd):
    reported, heard = [], []
    monkeypatch.setattr(sys, "excepthook", lambda kind, error, trace: reported.append(error))
    detecting()
    GPIO.add_event_callback(5, lambda n: sys.exit(3))
    GPIO.add_event_callback(5, heard.append)
    GPIO.setup(6, IN)
    GPIO.add_event_detect(6, RISING, heard.append)
    pin(5).drive(1)
    pin(6).drive(1)
    assert heard == [] and reported == [] and capfd.readouterr() == ("", "")
    assert not GPIO.event_detected(6)  # the thread that would tell is gone
    GPIO.setup(7, OUT, initial=HIGH)  # the calls go on
    assert GPIO.input(7) == 1

    sim.reset()
    GPIO.setmode(GPIO.BCM)
    GPIO.setup(6, IN)
    GPIO.add_event_detect(6, RISING, heard.append)
    pin(6).drive(1)
    assert heard == [6]


def test_an_edge_is_detected_once_whether_or_not_anything_is_called():
    detecting()
    assert not GPIO.event_detected(5)
    pin(5).drive(1)
    assert GPIO.event_detected(5) and not GPIO.event_detected(5)


def edge_before_step(step):
    """A tracer that drives an edge of pin 5 just before the `step`th bytecode of event_detected.
    Tells through `.came` whether the call had that many steps."""

    traced = inspect.unwrap(GPIO.event_detected).__code__
    assert traced.co_name == "event_detected", "the tracer would step through another function"

    def trace(frame, event, _):
        if frame.f_code is not traced:
            return None
        frame.f_trace_opcodes = True
        if event == "opcode" and next(steps) == step:
            trace.came = True
            pin(5).drive(1 - pin(5).level)
        return trace

    steps, trace.came = itertools.count(), False
    return trace


def test_an_edge_at_any_moment_of_event_detected_is_reported_once():
    detecting()
    for step in itertools.count():
        tracer = edge_before_step(step)
        sys.settrace(tracer)
        try:
            reported = GPIO.event_detected(5)
        finally:
            sys.settrace(None)
        if not tracer.came:
            break
        assert (reported, GPIO.event_detected(5)).count(True) == 1, f"an edge before step {step}"


@pytest.mark.parametrize(
    "edge, bouncetime, moments, calls",
    [
        (BOTH, 300, [0, 0.1, 0.55], 2),
        (BOTH, None, [0, 0, 0], 3),
        (BOTH, 100, [0, 0.1], 1),  # an edge at exactly the bounce time is dropped
        (BOTH, 100, [0, 0.1, 0.1001], 2),  # one strictly more than the bounce time passes
        (BOTH, 50, [0, 0.03, 0.06, 0.09, 0.12], 3),  # a dropped edge does not move the window
        (RISING, 100, [0, 0.05, 0.15], 2),  # nor does one of the other kind, at 0.05
        (BOTH, 300, [1, 2, 1.9], 3),  # the clock went back
    ],
)
def test_every_edge_within_the_bounce_time_of_the_last_accepted_one_is_dropped(
    edge, bouncetime, moments, calls, monkeypatch
):
    moment, heard = 0, []
    monkeypatch.setattr(clock, "now", lambda: moment)
    an_input()
    GPIO.add_event_detect(5, edge, heard.append, *([] if bouncetime is None else [bouncetime]))
    for moment in moments:
        pin(5).drive(1 - pin(5).level)
    assert len(heard) == calls


def edges_until_heard(waiting, held):
    """Drives rising edges of pin 5 until one passes the bounce filter of the wait `waiting`: the
    first `held` at one moment, and each later one after a bounce time of 300 ms. Sees the wait end
    on it, and gives how many edges it took."""
    wait_until(lambda: pin(5).detection is not None and pin(5).detection.waiting)
    detection = pin(5).detection
    passed = detection.edges
    for count in itertools.count(1):
        if count > held:
            clock.skip(0.301)
        pin(5).drive(1)
        pin(5).drive(0)
        if detection.edges != passed:
            waiting.join(30)
            assert not waiting.is_alive()
            return count


def test_a_wait_for_an_edge_drops_those_within_its_bounce_time(time_by_skips):
    an_input()
    for held in (0, 20):  # the first wait takes the first edge; the second drops 20 at that moment
        waiting = threading.Thread(target=GPIO.wait_for_edge, args=(5, RISING, 300))
        waiting.start()
        assert edges_until_heard(waiting, held) == held + 1


def test_waiting_for_an_edge_leaves_its_detection_behind():
    GPIO.setup(5, IN)
    assert GPIO.wait_for_edge(5, RISING, timeout=1) is None
    heard = []
    waiting = threading.Thread(target=lambda: heard.append(GPIO.wait_for_edge(5, RISING)))
    waiting.start()
    while waiting.is_alive():  # until an edge comes while it waits
        pin(5).drive(1)
        pin(5).drive(0)
        waiting.join(0.01)
    assert heard == [5]
    with pytest.raises(RuntimeError, match="Conflicting"):
        GPIO.add_event_detect(5, FALLING)
    GPIO.add_event_detect(5, RISING)  # the same edge takes it over


def test_warnings_are_runtime_warnings_and_an_error_made_of_one_follows_the_work():
    with pytest.warns(RuntimeWarning, match="A physical pull up resistor is fitted on this channel!"):
        GPIO.setup(2, IN, PUD_UP)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(SystemError, match="^<built-in function setup> " + ERROR_SET) as raised:
            GPIO.setup(3, IN, PUD_DOWN)
        assert isinstance(raised.value.__cause__, RuntimeWarning) and pin(3).pull == "down"
        with pytest.raises(RuntimeWarning):
            GPIO.setup([2, 5], IN, PUD_UP)
        assert (pin(2).pull, pin(5).direction) == ("up", None)
        GPIO.setwarnings(False)
        GPIO.cleanup(7)


def test_edges_are_reported_on_a_thread_of_the_layers_own():
    an_input()
    threads = []
    GPIO.add_event_detect(5, RISING, lambda n: threads.append((n, threading.current_thread())))
    pin(5).drive(1)
    wait_until(lambda: threads)
    assert threads[0][0] == 5 and threads[0][1] is not threading.current_thread()
