"""What is done to each entry of the catalogue, on a rig."""

import array
import ctypes
import functools
import gc
import sys

import adafruit_max31855
import spidev
from perilink.i2c_bus_manager import I2CBusManager
from PyQt5.QtCore import qVersion
from rig import operations_of
from RPi import GPIO
from sim import i2c
from support import CYCLES

HOSTILE = [None, float("nan"), float("inf"), 2**70, -1, 0, b"\xff", "\ud800", object()]


def closed(rig):
    component = rig.build()
    rig.release(component)
    return component


def destroyed(rig):
    component = rig.build()
    rig.destroy(component)
    return component


def never_initialised(rig):
    return rig.blank()


def paths_in(tree):
    for key, value in tree.items():
        yield key
        if isinstance(value, dict):
            yield from (f"{key}/{path}" for path in paths_in(value))


def hostile_calls(rig, names):
    """The sound call, then each hostile value for each parameter while the others stay sound."""
    calls = []
    for name in names:
        calls.append((name, {}))
        for key, parameter in rig.parameters(name).items():
            key = "width" if parameter.kind == parameter.VAR_KEYWORD else key
            calls += [(name, {key: value}) for value in HOSTILE]
    return calls


def hostile_settings(rig):
    """Each hostile value for each property: a widget's tree, or the members of a container."""
    if not hasattr(rig.cls, "set_property"):
        return []
    with rig.trial("listing the properties"):
        members = vars(rig.build())
        paths = list(paths_in(members["properties"]) if "properties" in members else members)
        del members
    return [("set_property", dict(property_name=p, value=v)) for p in paths for v in HOSTILE]


def spelled(name, changes):
    return f"{name}({', '.join(f'{key}={value!a}' for key, value in changes.items())})"


def use_and_release(rig, component):
    """What a call has stored may only do its harm in a tick, or in a later call."""
    rig.assert_no_lock_is_held()
    rig.let_run(component)
    for name in operations_in_order(rig):
        rig.call(component, name)
    rig.let_run(component)
    rig.release(component)
    rig.assert_no_lock_is_held()


@functools.lru_cache(maxsize=None)
def operations_in_order(rig):
    """Those that start a component come first, and those that end it last."""
    endings = (*rig.entry.release, "cleanup", "close", "close_all", "destroy", "__exit__", "__del__")
    return sorted(operations_of(rig.cls), key=lambda n: (n in endings, n not in rig.entry.start))


def hostile_arguments(rig):
    calls = hostile_calls(rig, operations_of(rig.cls))

    for name, changes in hostile_calls(rig, ["__init__"]) + calls + hostile_settings(rig):
        with rig.trial(f"{spelled(name, changes)}, or what followed it"):
            component = rig.blank() if name == "__init__" else rig.build()
            rig.call(component, name, **changes)
            use_and_release(rig, component)
            del component

    for state in (closed, destroyed, never_initialised):
        for name, changes in calls:
            with rig.trial(f"{spelled(name, changes)} on a {state.__name__} object"):
                component = state(rig)
                rig.call(component, name, **changes)
                rig.let_run(component)
                rig.release(component)
                rig.assert_no_lock_is_held()
                del component

    for name, changes in hostile_calls(rig, operations_of(rig.module)):
        with rig.trial(spelled(name, changes)):
            rig.call(rig.module, name, **changes)


class Hardware:
    """Counts the calls that reach a pin or a bus, and fails those whose numbers are `failing`."""

    def __init__(self):
        self.fail(())
        for owner, names in [
            (GPIO, "setmode setup input output cleanup add_event_detect remove_event_detect"),
            (GPIO.PWM, "__init__ start stop ChangeDutyCycle ChangeFrequency"),
            (I2CBusManager, "get_bus get_addr_lock get_ads_wrapper get_available_channel"),
            (I2CBusManager, "claim_address release_address claim_ads_channel release_ads_channel"),
            (i2c, "answers part_at"),
            (spidev.SpiDev, "open writebytes"),
            (adafruit_max31855.max31855, "selected_by"),
        ]:
            for name in names.split():
                setattr(owner, name, self._failable(getattr(owner, name)))

    def fail(self, failing):
        self.failing, self.calls = failing, 0

    def _failable(self, function):
        def call(*arguments, **named):
            self.calls += 1
            if self.calls - 1 in self.failing:
                raise OSError(121, "Remote I/O error")
            return function(*arguments, **named)

        return staticmethod(call) if hasattr(function, "__self__") else call


def failing_hardware(rig):
    hardware = Hardware()

    def attempt(name, failing):
        with rig.trial(f"{name}() with the calls in {failing} to the pins and buses failing"):
            component = rig.blank() if name == "__init__" else rig.build()
            hardware.fail(failing)
            rig.call(component, name)
            rig.let_run(component)
            calls = hardware.calls
            rig.assert_no_lock_is_held()
            rig.release(component)
            rig.assert_no_lock_is_held()
            del component
        hardware.fail(())
        return calls

    for name in ["__init__", *operations_of(rig.cls)]:
        for first in range(attempt(name, range(0))):
            attempt(name, range(first, first + 1))
            attempt(name, range(first, sys.maxsize))


class MallInfo(ctypes.Structure):
    _fields_ = [
        (name, ctypes.c_int)
        for name in "arena ordblks smblks hblks hblkhd usmblks fsmblks uordblks fordblks keep".split()
    ]


def heap_bytes(libc=ctypes.CDLL(None)):
    if hasattr(libc, "__sanitizer_get_current_allocated_bytes"):
        return getattr(libc, "__sanitizer_get_current_allocated_bytes")()
    libc.mallinfo.restype = MallInfo
    heap = libc.mallinfo()
    return heap.uordblks + heap.hblkhd


def block_kept_by_qt():
    """The Pi's Qt, 5.15.2, keeps a block of 16 bytes and 9 pointers for each widget that had a
    style sheet. malloc adds a word to it and rounds it up to two: 56 bytes on armhf, 96 on arm64."""
    word = ctypes.sizeof(ctypes.c_void_p)
    return -(-(16 + 9 * word + word) // (2 * word)) * 2 * word


def create_and_release(rig):
    """A leak shows in every round, whereas a cache fills up, and a table grows now and then."""
    rounds = 5
    cycles = CYCLES // rounds
    # Each limit is half of a small leak: an object in every tenth cycle, or 16 bytes in each.
    gauges = [
        ("objects", lambda: len(gc.get_objects()), cycles / 20),
        ("blocks of Python's", sys.getallocatedblocks, cycles / 20 + 8),  # and its free lists
    ]
    if not rig.entry.has_calendar:
        # A cycle gives a style sheet to a widget once, and a tenth cycle's use to two more.
        lost_by_qt = 0
        if rig.entry.toolkit == "qt" and qVersion() == "5.15.2":
            lost_by_qt = 1.25 * block_kept_by_qt()
        gauges.append(("bytes of the heap", heap_bytes, cycles * (8 + lost_by_qt)))
    readings = {unit: array.array("q", [0] * rounds) for unit, *_ in gauges}  # which never grow

    for turn in range(rounds):
        for cycle in range(cycles):
            with rig.trial("creating and releasing"):
                component = rig.build()
                if cycle % 10 == 0:
                    use_and_release(rig, component)
                rig.release(component)
                del component
        sys._clear_type_cache()
        for unit, read, _ in gauges:
            readings[unit][turn] = read()

    for unit, _, limit in gauges:
        growth = [after - before for before, after in zip(readings[unit], readings[unit][1:])]
        assert min(growth) <= limit, f"each {cycles} cycles left more {unit}: {growth}"
