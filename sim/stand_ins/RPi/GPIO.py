"""Stands in for the GPIO layer: it accepts, refuses and remembers what the real one does.

The real layer is C. Its numbers are parsed as C ints and floats, so the same values pass and fail
with the same errors, and its state is kept per gpio (the BCM number that a channel resolves to),
apart from the objects that the caller holds.

What only hardware shows is left out: the registers can always be mapped, a pin is never in use by
another function, `gpio_function` knows inputs and outputs only, and a software PWM shows its duty
and frequency in place of a waveform.
"""

import ctypes as _ctypes
import functools as _functools
import sys as _sys
import warnings as _warnings
from dataclasses import dataclass as _dataclass

import sim as _sim
from sim import pins as _pins

LOW, HIGH = 0, 1
OUT, IN = 0, 1
BOARD, BCM = 10, 11
PUD_OFF, PUD_DOWN, PUD_UP = 20, 21, 22
RISING, FALLING, BOTH = 31, 32, 33
SERIAL, SPI, I2C, HARD_PWM = 40, 41, 42, 43
UNKNOWN = -1

VERSION = "0.7.0"
RPI_INFO = {
    "P1_REVISION": 3,
    "REVISION": "c03111",
    "TYPE": "Pi 4 Model B",
    "MANUFACTURER": "Sony",
    "PROCESSOR": "BCM2711",
    "RAM": "4G",
}
RPI_REVISION = RPI_INFO["P1_REVISION"]

_PULLS = {PUD_OFF: None, PUD_DOWN: "down", PUD_UP: "up"}
_EDGE_LEVELS = {RISING: (1,), FALLING: (0,), BOTH: (0, 1)}
_BCM_BY_HEADER_POSITION = {
    3: 2, 5: 3, 7: 4, 8: 14, 10: 15, 11: 17, 12: 18, 13: 27, 15: 22, 16: 23, 18: 24, 19: 10, 21: 9,
    22: 25, 23: 11, 24: 8, 26: 7, 29: 5, 31: 6, 32: 12, 33: 13, 35: 19, 36: 16, 37: 26, 38: 20,
    40: 21,
}
_HEADER_POSITION_BY_BCM = {bcm: position for position, bcm in _BCM_BY_HEADER_POSITION.items()}
_PHYSICAL_PULL_UPS = (2, 3)
_NO_BOUNCETIME = -666
_NO_TIMEOUT = -1

_ABSENT = object()  # an optional argument left out, which is not the same as None
_CHANNEL_KIND = "Channel must be an integer or list/tuple of integers"
_NO_MODE = "Please set pin numbering mode using GPIO.setmode(GPIO.BOARD) or GPIO.setmode(GPIO.BCM)"
_BAD_EDGE = "The edge must be set to RISING, FALLING or BOTH"
_BAD_BOUNCETIME = "Bouncetime must be greater than 0"
_NOT_MAPPED = "No access to /dev/mem.  Try running as root!"
_BAD_DUTY = "dutycycle must have a value from 0.0 to 100.0"
_BAD_FREQUENCY = "frequency must be greater than 0.0"
_NOTHING_TO_CLEAN = (
    "No channels have been set up yet - nothing to clean up!  "
    "Try cleaning up at the end of your program instead!"
)
_PHYSICAL_PULL_UP = "A physical pull up resistor is fitted on this channel!"


@_dataclass
class _PwmRecord:
    """What the layer knows of a gpio's software PWM. The objects only point at it, by gpio."""

    pin: _pins.Pin
    frequency: float
    duty: float = 0.0
    running: bool = False

    def show(self):
        if self.running:
            self.pin.change(pwm=_pins.Pwm(self.frequency, self.duty))


@_sim.on_reset
def _power_on():
    global _mode, _registers_mapped, _warnings_enabled, _callbacks, _dispatchers, _events
    global _pwm_records, _event_thread_ended
    _mode = None
    _registers_mapped = False  # until the first setup: it decides what cleanup does
    _warnings_enabled = True
    _callbacks = {}  # gpio: [callable]. Only remove_event_detect drops them
    _dispatchers = {}  # gpio: how many times an edge runs the gpio's callbacks
    _events = set()  # the gpios with an edge that event_detected has not reported
    # An object made before a reset keeps the table of its own time, so destroying it later
    # cannot stop a PWM of the next power-on.
    _pwm_records = {}
    _event_thread_ended = False  # until an exit request leaves a callback


_power_on()


# Parsing

_HOLDERS = {"i": _ctypes.c_int, "l": _ctypes.c_long, "f": _ctypes.c_float, "O": _ctypes.py_object}


def _parsed(format, arguments, keywords=None, names=None, defaults=()):
    """Reads `arguments` as the layer's C code does, by a PyArg_ParseTuple `format`: with the
    running interpreter's rules and texts. With the `names` of its parameters, as a C array,
    `keywords` are read too, as PyArg_ParseTupleAndKeywords reads them.

    An optional parameter left out gives its default: an object's is `_ABSENT`.
    """
    holders = [_HOLDERS[kind]() for kind in format if kind != "|"]
    for holder, default in zip(holders[len(holders) - len(defaults) :], defaults):
        if default is not _ABSENT:
            holder.value = default
    references = [_ctypes.byref(holder) for holder in holders]
    if names is None:
        _ctypes.pythonapi.PyArg_ParseTuple(_ctypes.py_object(arguments), format.encode(), *references)
    else:
        _ctypes.pythonapi.PyArg_ParseTupleAndKeywords(
            _ctypes.py_object(arguments), _ctypes.py_object(keywords), format.encode(), names, *references
        )
    return [_ABSENT if _left_out(holder) else holder.value for holder in holders]


def _left_out(holder):
    """Whether an object's holder is still empty, as a NULL pointer."""
    return isinstance(holder, _ctypes.py_object) and not holder


def _parsed_as(format, *names):
    """Has a function's arguments read as the layer's C function reads them, by `format`, and
    with their `names` if it takes keywords. A function that names none refuses keywords in the
    interpreter's words, and one without a format ignores its arguments.

    A method's self is passed on as it is.
    """

    def decorate(function):
        passed = function.__code__.co_argcount - len((format or "").replace("|", ""))
        defaults = function.__defaults__ or ()
        keywords_named = None
        if names:
            keywords_named = (_ctypes.c_char_p * (len(names) + 1))(*(name.encode() for name in names), None)

        @_functools.wraps(function)
        def parse(*arguments, **keywords):
            if not names:
                _ctypes.pythonapi._PyArg_NoKeywords(function.__name__.encode(), _ctypes.py_object(keywords))
            if format is None:
                return function(*arguments[:passed])
            values = _parsed(format, arguments[passed:], keywords, keywords_named, defaults)
            return function(*arguments[:passed], *values)

        return parse

    return decorate


def _items(given, message):
    """The items of a channel or value given as an integer or a list/tuple of them, and whether
    it was a list/tuple. The layer reads a lone integer at once, its items one by one later."""
    if isinstance(given, (list, tuple)):
        return list(given), True
    if isinstance(given, int):
        return [_item(given, message)], False
    raise ValueError(message)


def _item(given, message):
    """An item as the layer reads it: a C long, of which a C int keeps the low bits."""
    if not isinstance(given, int):
        raise ValueError(message)
    return _ctypes.c_int(_parsed("l", (given,))[0]).value


# Channels


def _gpio(channel):
    if _mode is None:
        raise RuntimeError(_NO_MODE)
    if _mode == BCM:
        gpio = channel if 0 <= channel < _pins.CHIP_COUNT else None
    else:
        gpio = _BCM_BY_HEADER_POSITION.get(channel)  # none for a header pin that is no gpio
    if gpio is None:
        raise ValueError("The channel sent is invalid on a Raspberry Pi")
    return gpio


def _input_pin(gpio):
    pin = _pins.pin(gpio)
    if pin.direction != "in":
        raise RuntimeError("You must setup() the GPIO channel as an input first")
    return pin


def _channel_of(gpio):
    """The gpio's number in the numbering mode in force now."""
    return _HEADER_POSITION_BY_BCM.get(gpio, -1) if _mode == BOARD else gpio


def _map_registers():
    global _registers_mapped
    _registers_mapped = True


def _warn(text):
    """Warns for the caller's line. Gives the warning back if a filter has made it an error."""
    if not _warnings_enabled:
        return None
    try:
        _warnings.warn(text, RuntimeWarning, stacklevel=4)
    except RuntimeWarning as error:
        return error
    return None


def _error_left_set(function, warning):
    """What the interpreter raises when the layer finishes a call although its warning has failed."""
    error = SystemError(_interpreter_text_for_an_error_left_set().format(f"<built-in function {function}>"))
    error.__cause__ = warning
    return error


@_functools.lru_cache(maxsize=None)
def _interpreter_text_for_an_error_left_set():
    """The running interpreter's words for a C function that returns a result with an error set,
    with {} in the place of the function. Its own tests have such a function."""
    import _testcapi

    try:
        _testcapi.return_result_with_error()
    except SystemError as error:
        return str(error).replace(repr(_testcapi.return_result_with_error), "{}")


# Numbering and warnings


@_parsed_as(None)
def getmode():
    return _mode


@_parsed_as("i")
def setmode(mode):
    global _mode
    if _mode is not None and mode != _mode:
        raise ValueError("A different mode has already been set!")
    if mode not in (BOARD, BCM):
        raise ValueError("An invalid mode was passed to setmode()")
    _mode = mode


@_parsed_as("i")
def setwarnings(flag):
    global _warnings_enabled
    _warnings_enabled = flag != 0


# Pins


@_parsed_as("Oi|ii", "channel", "direction", "pull_up_down", "initial")
def setup(channel, direction, pull_up_down=PUD_OFF, initial=-1):
    channels, _ = _items(channel, _CHANNEL_KIND)
    _map_registers()
    if direction not in (IN, OUT):
        raise ValueError("An invalid direction was passed to setup()")
    if direction == OUT and pull_up_down != PUD_OFF:
        raise ValueError("pull_up_down parameter is not valid for outputs")
    if direction == IN and initial != -1:
        raise ValueError("initial parameter is not valid for inputs")
    if pull_up_down not in _PULLS:
        raise ValueError("Invalid value for pull_up_down - should be either PUD_OFF, PUD_UP or PUD_DOWN")
    failed_warning = None
    for each in channels:
        number = _item(each, "Channel must be an integer")  # an error of its own replaces the warning's
        if failed_warning is not None:
            raise failed_warning  # the layer goes on to the next item with the error still set
        gpio = _gpio(number)
        if pull_up_down != PUD_OFF and gpio in _PHYSICAL_PULL_UPS:
            failed_warning = _warn(_PHYSICAL_PULL_UP)
        _set_up(_pins.pin(gpio), direction, pull_up_down, initial)
    if failed_warning is not None:
        raise _error_left_set("setup", failed_warning)


def _set_up(pin, direction, pull_up_down, initial):
    if direction == IN:
        pin.change(direction="in", pull=_PULLS[pull_up_down])
    elif initial in (LOW, HIGH):  # written before the pin drives, so that it never glitches
        pin.change(direction="out", pull=None, latch=initial)
    else:  # any other initial level is ignored: the pin drives what its latch holds
        pin.change(direction="out", pull=None)


@_parsed_as("OO")
def output(channel, value):
    channels, channels_listed = _items(channel, _CHANNEL_KIND)
    values, values_listed = _items(
        value, "Value must be an integer/boolean or a list/tuple of integers/booleans"
    )
    if values_listed and (not channels_listed or len(values) != len(channels)):
        raise RuntimeError("Number of channels != number of values")
    for index, each in enumerate(channels):
        number = _item(each, "Channel must be an integer")
        level = _item(values[index] if values_listed else values[0], "Value must be an integer or boolean")
        pin = _pins.pin(_gpio(number))
        if pin.direction != "out":
            raise RuntimeError("The GPIO channel has not been set up as an OUTPUT")
        pin.change(latch=HIGH if level else LOW)


@_parsed_as("i")
def input(channel):
    pin = _pins.pin(_gpio(channel))
    if pin.direction is None:
        raise RuntimeError("You must setup() the GPIO channel first")
    return int(pin.level)


@_parsed_as("|O", "channel")
def cleanup(channel=_ABSENT):
    global _mode
    channels = None if channel is _ABSENT else _items(channel, _CHANNEL_KIND)[0]
    if not _registers_mapped:  # nothing is checked nor done until then, and no pin is set up
        cleaned = []
    elif channels is None:
        cleaned = [_clean_up(gpio) for gpio in range(_pins.CHIP_COUNT)]
        _mode = None
    else:
        cleaned = [_clean_up(_gpio(_item(each, "Channel must be an integer"))) for each in channels]
    if not any(cleaned):
        failed_warning = _warn(_NOTHING_TO_CLEAN)
        if failed_warning is not None:
            raise _error_left_set("cleanup", failed_warning)


def _clean_up(gpio):
    """Ends the gpio's edge detection and makes it an input again. Its callbacks and PWM stay.

    Gives whether the gpio had been set up.
    """
    pin = _pins.pin(gpio)
    _forget_detection(gpio)
    if pin.direction is None:
        return False
    pin.change(direction=None, pull=None)
    return True


@_parsed_as("i")
def gpio_function(channel):
    pin = _pins.pin(_gpio(channel))
    _map_registers()
    return OUT if pin.direction == "out" else IN


# Edges


@_parsed_as("ii|Oi", "gpio", "edge", "callback", "bouncetime")
def add_event_detect(gpio, edge, callback=_ABSENT, bouncetime=_NO_BOUNCETIME):
    if callback is not _ABSENT and not callable(callback):
        raise TypeError("Parameter must be callable")
    number = _gpio(gpio)
    pin = _input_pin(number)
    levels = _edge_levels(edge)
    bounce_ms = _bounce_ms(bouncetime)
    detection = pin.detection
    if detection is None:
        pin.change(detection=_detection(number, levels, bounce_ms))
    elif detection.watched or detection.levels != levels or bounce_ms not in (0, detection.bounce_ms):
        raise RuntimeError("Conflicting edge detection already enabled for this GPIO channel")
    else:  # left by wait_for_edge, and it keeps its bouncetime
        detection.watched = True
    if callback is not _ABSENT:
        _add_callback(number, callback)


@_parsed_as("iO", "gpio", "callback")
def add_event_callback(gpio, callback):
    if not callable(callback):
        raise TypeError("Parameter must be callable")
    number = _gpio(gpio)
    pin = _input_pin(number)
    if pin.detection is None:
        raise RuntimeError("Add event detection using add_event_detect first before adding a callback")
    _add_callback(number, callback)


@_parsed_as("i")
def remove_event_detect(channel):
    number = _gpio(channel)
    _callbacks.pop(number, None)
    if not _registers_mapped:
        raise RuntimeError(_NOT_MAPPED)
    _forget_detection(number)


@_parsed_as("i")
def event_detected(channel):
    number = _gpio(channel)
    try:
        _events.remove(number)  # read and cleared in one step, so that no edge slips in between
    except KeyError:
        return False
    return True


@_parsed_as("ii|ii", "channel", "edge", "bouncetime", "timeout")
def wait_for_edge(channel, edge, bouncetime=_NO_BOUNCETIME, timeout=_NO_TIMEOUT):
    number = _gpio(channel)
    pin = _input_pin(number)
    levels = _edge_levels(edge)
    bounce_ms = _bounce_ms(bouncetime)
    if timeout != _NO_TIMEOUT and timeout <= 0:
        raise ValueError("Timeout must be greater than 0")
    detection = pin.detection
    if _dispatchers.get(number) or (
        detection is not None and detection.levels == levels and detection.bounce_ms not in (0, bounce_ms)
    ):
        raise RuntimeError("Conflicting edge detection events already exist for this GPIO channel")
    if detection is None:  # it stays after the wait
        detection = _detection(number, levels, bounce_ms, watched=False)
        pin.change(detection=detection)
    elif detection.levels != levels:  # for good, also for a detection that add_event_detect began
        detection.levels, detection.bounce_ms = levels, bounce_ms
    timeout_s = None if timeout == _NO_TIMEOUT else timeout / 1000
    return channel if detection.wait(timeout_s) else None


def _edge_levels(edge):
    if edge not in _EDGE_LEVELS:
        raise ValueError(_BAD_EDGE)
    return _EDGE_LEVELS[edge]


def _bounce_ms(bouncetime):
    """The bouncetime, or 0 for none."""
    if bouncetime == _NO_BOUNCETIME:
        return 0
    if bouncetime <= 0:
        raise ValueError(_BAD_BOUNCETIME)
    return bouncetime


def _detection(gpio, levels, bounce_ms, watched=True):
    return _pins.EdgeDetection(levels, bounce_ms, on_edge=lambda: _dispatch(gpio), watched=watched)


def _add_callback(gpio, callback):
    _callbacks.setdefault(gpio, []).append(callback)
    _dispatchers[gpio] = _dispatchers.get(gpio, 0) + 1


def _forget_detection(gpio):
    _dispatchers.pop(gpio, None)
    _events.discard(gpio)
    if _pins.pin(gpio).detection is not None:
        _pins.pin(gpio).change(detection=None)


def _dispatch(gpio):
    """Runs on the event thread after an edge. Each dispatcher runs all of the gpio's callbacks.

    An exit request that leaves a callback is not printed: the layer tries to end the interpreter
    from its event thread, which then waits for good. From then on no edge of any pin is reported,
    while the rest of the program goes on.
    """
    global _event_thread_ended
    if _event_thread_ended:
        return
    _events.add(gpio)
    for _ in range(_dispatchers.get(gpio, 0)):
        for callback in list(_callbacks.get(gpio, ())):
            try:
                callback(_channel_of(gpio))
            except SystemExit:
                _event_thread_ended = True
                return
            except BaseException as error:  # printed as an uncaught error, and the thread goes on
                _sys.last_type, _sys.last_value, _sys.last_traceback = type(error), error, error.__traceback__
                _sys.excepthook(type(error), error, error.__traceback__)


# Software PWM


def _stop_pwm(records, gpio):
    record = records.pop(gpio, None)
    if record is not None and record.running:  # the thread ends its period low
        record.pin.change(pwm=None, latch=LOW)


class PWM:
    """A handle on the software PWM of a gpio, which the layer keeps apart from it.

    Like the layer's C type, it takes no attribute of its own.
    """

    __slots__ = ("_records", "_gpio", "_half_built")

    def __new__(cls, *_arguments, **_keywords):
        pwm = super().__new__(cls)
        pwm._records = _pwm_records
        pwm._gpio = 0  # what a half-built object holds until its channel is known
        pwm._half_built = True
        return pwm

    def __init__(self, *arguments, **_ignored):
        half_built, self._half_built = self._half_built, False
        try:
            self._build(*_parsed("if", arguments))
        except BaseException:
            if half_built:
                self._destroy()  # as the layer destroys a half-built object at once
            raise

    def _build(self, channel, frequency):
        self._gpio = _gpio(channel)
        if self._gpio in self._records:
            raise RuntimeError("A PWM object already exists for this GPIO channel")
        pin = _pins.pin(self._gpio)
        if pin.direction != "out":
            raise RuntimeError("You must setup() the GPIO channel as an output first")
        if frequency <= 0.0:
            raise ValueError(_BAD_FREQUENCY)
        self._records[self._gpio] = _PwmRecord(pin, frequency)

    def _record(self, frequency=1000.0):
        """The gpio's record, whoever made it; made anew, not running, if it has none."""
        if self._gpio not in self._records:
            self._records[self._gpio] = _PwmRecord(_pins.pin(self._gpio), frequency)
        return self._records[self._gpio]

    @_parsed_as("f")
    def start(self, dutycycle):
        duty = _checked_duty(dutycycle)
        record = self._record()
        record.duty, record.running = duty, True
        record.show()

    @_parsed_as("f")
    def ChangeDutyCycle(self, dutycycle):
        duty = _checked_duty(dutycycle)
        record = self._record()
        record.duty = duty
        record.show()

    @_parsed_as("f")
    def ChangeFrequency(self, frequency):
        if frequency <= 0.0:
            raise ValueError(_BAD_FREQUENCY)
        record = self._record(frequency)
        record.frequency = frequency
        record.show()

    @_parsed_as(None)
    def stop(self):
        _stop_pwm(self._records, self._gpio)

    def _destroy(self):
        if self._gpio is not None:
            _stop_pwm(self._records, self._gpio)
            self._gpio = None

    def __del__(self):
        self._destroy()


def _checked_duty(duty):
    if duty < 0.0 or duty > 100.0:  # NaN passes both
        raise ValueError(_BAD_DUTY)
    return duty


# The interpreter's texts ("'RPi.GPIO.PWM' object has no attribute ...") name a type by its
# `tp_name`, the field after its header of a reference count, a type and a size. A C type's holds
# its module's name and its own, while its __name__ is the last part alone.
_PWM_TYPE_NAME = b"RPi.GPIO.PWM"
_ctypes.c_char_p.from_address(id(PWM) + 3 * _ctypes.sizeof(_ctypes.c_void_p)).value = _PWM_TYPE_NAME
