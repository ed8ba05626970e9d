"""Stands in for the GPIO layer, and refuses what the real one refuses."""

import functools
import operator
import weakref

import sim
from sim import pins

LOW, HIGH = 0, 1
OUT, IN = 0, 1
BOARD, BCM = 10, 11
PUD_OFF, PUD_DOWN, PUD_UP = 20, 21, 22
RISING, FALLING, BOTH = 31, 32, 33

_PULLS = {PUD_OFF: None, PUD_DOWN: "down", PUD_UP: "up"}
_EDGE_LEVELS = {RISING: (1,), FALLING: (0,), BOTH: (0, 1)}
_BCM_BY_HEADER_POSITION = {
    3: 2, 5: 3, 7: 4, 8: 14, 10: 15, 11: 17, 12: 18, 13: 27, 15: 22, 16: 23, 18: 24, 19: 10, 21: 9,
    22: 25, 23: 11, 24: 8, 26: 7, 29: 5, 31: 6, 32: 12, 33: 13, 35: 19, 36: 16, 37: 26, 38: 20,
    40: 21,
}

_mode = None
warnings_enabled = True
_pwm_objects = weakref.WeakValueDictionary()


@sim.on_reset
def _power_on():
    global _mode, warnings_enabled
    _mode, warnings_enabled = None, True
    _pwm_objects.clear()


def _pin(channel):
    if not isinstance(channel, int):
        raise ValueError("Channel must be an integer or list/tuple of integers")
    if _mode is None:
        raise RuntimeError("No pin numbering mode is set")
    number = channel if _mode == BCM else _BCM_BY_HEADER_POSITION.get(channel, -1)
    if not 0 <= number < pins.COUNT:
        raise ValueError("The channel sent is invalid on a Raspberry Pi")
    return pins.pin(number)


def _pins(channels):
    return [_pin(each) for each in (channels if isinstance(channels, (list, tuple)) else [channels])]


def _require_output(pin):
    if pin.direction != "out":
        raise RuntimeError("The GPIO channel has not been set up as an OUTPUT")
    return pin


def getmode():
    return _mode


def setmode(mode):
    global _mode
    if mode not in (BOARD, BCM):
        raise ValueError("An invalid mode was passed to setmode()")
    if _mode not in (None, mode):
        raise ValueError("A different mode has already been set!")
    _mode = mode


def setwarnings(enabled):
    global warnings_enabled
    warnings_enabled = bool(enabled)


def setup(channel, direction, pull_up_down=PUD_OFF, initial=None):
    if direction not in (IN, OUT):
        raise ValueError("An invalid direction was passed to setup()")
    if operator.index(pull_up_down) not in _PULLS:
        raise ValueError("Invalid value for pull_up_down")
    if direction == OUT and pull_up_down != PUD_OFF:
        raise ValueError("pull_up_down parameter is not valid for outputs")
    if direction == IN and initial is not None:
        raise ValueError("initial parameter is not valid for inputs")
    for pin in _pins(channel):
        pin.change(
            direction="out" if direction == OUT else "in",
            pull=_PULLS[pull_up_down],
            latch=pin.latch if initial is None else int(bool(initial)),
        )


def output(channel, level):
    for pin in _pins(channel):
        _require_output(pin).change(latch=1 if operator.index(level) else 0)


def input(channel):
    pin = _pin(channel)
    if pin.direction is None:
        raise RuntimeError("You must setup() the GPIO channel first")
    return pin.level


def add_event_detect(channel, edge, callback=None, bouncetime=None):
    if callback is not None and not callable(callback):
        raise TypeError("Parameter must be callable")
    pin = _pin(channel)
    if pin.direction != "in":
        raise RuntimeError("You must setup() the GPIO channel as an input first")
    if operator.index(edge) not in _EDGE_LEVELS:
        raise ValueError("The edge must be set to RISING, FALLING or BOTH")
    if bouncetime is not None and operator.index(bouncetime) <= 0:
        raise ValueError("Bouncetime must be greater than 0")
    if pin.detection is not None:
        raise RuntimeError("Conflicting edge detection already enabled for this GPIO channel")
    callbacks = [] if callback is None else [functools.partial(callback, channel)]
    pin.change(detection=pins.EdgeDetection(_EDGE_LEVELS[edge], bouncetime or 0, callbacks))


def remove_event_detect(channel):
    _pin(channel).change(detection=None)


def cleanup(channel=None):
    global _mode
    for pin in map(pins.pin, pins.in_use()) if channel is None else _pins(channel):
        pin.change(direction=None, pull=None, detection=None)
    if channel is None:
        _mode = None


class PWM:
    _pin = None

    def __init__(self, channel, frequency):
        pin = _pin(channel)
        if pin.number in _pwm_objects:
            raise RuntimeError("A PWM object already exists for this GPIO channel")
        _require_output(pin)
        self._frequency = self._checked_frequency(frequency)
        self._pin = pin
        _pwm_objects[pin.number] = self

    def start(self, duty):
        self._pin.change(pwm=pins.Pwm(self._frequency, self._checked_duty(duty)))

    def ChangeDutyCycle(self, duty):
        duty = self._checked_duty(duty)
        if self._pin.pwm is not None:
            self.start(duty)

    def ChangeFrequency(self, frequency):
        self._frequency = self._checked_frequency(frequency)
        if self._pin.pwm is not None:
            self.start(self._pin.pwm.duty)

    def stop(self):
        if self._pin.pwm is not None:
            self._pin.change(pwm=None, latch=0)

    def __del__(self):
        if self._pin is not None:
            self.stop()

    @staticmethod
    def _checked_duty(duty):
        if not 0 <= duty <= 100:
            raise ValueError("dutycycle must have a value from 0.0 to 100.0")
        return float(duty)

    @staticmethod
    def _checked_frequency(frequency):
        if not frequency > 0:
            raise ValueError("frequency must be greater than 0.0")
        return float(frequency)
