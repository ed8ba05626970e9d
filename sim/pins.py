"""The GPIO header, as the parts wired to it see it. Pins go by their BCM numbers."""

import math
import os
import queue
import threading
from dataclasses import dataclass

import sim
from sim import clock

COUNT = 28  # the gpios that reach the header
CHIP_COUNT = 54  # all gpios of the chip, which the GPIO layer accepts too


@dataclass
class Pwm:
    frequency: float
    duty: float

    @property
    def busy_looping(self):
        """Whether the PWM thread spins without sleeping: with no finite period, or no duty."""
        return not math.isfinite(self.frequency) or math.isnan(self.duty)


@dataclass
class EdgeDetection:
    levels: tuple  # the levels that an edge may end at
    bounce_ms: int  # 0 for none
    on_edge: object  # runs on the event thread after each edge, while `watched`
    watched: bool = True
    last_accepted_us: object = None  # when the last edge passed the bounce filter; None before the first
    edges: int = 0  # edges seen so far, which `wait` counts on
    waiting: int = 0  # threads in `wait`, for tests that must drive an edge only once one waits

    def accepts(self, now_us):
        """The layer's bounce filter, for an edge at `now_us` microseconds. One that comes within the
        bounce time of the last accepted edge is dropped, and does not move the window."""
        last = self.last_accepted_us
        # An edge passes if the clock has gone back since the last.
        if self.bounce_ms and last is not None and 0 <= now_us - last <= self.bounce_ms * 1000:
            return False
        self.last_accepted_us = now_us
        return True

    def wait(self, timeout_s=None):
        """Waits for the next edge. Gives whether it came within `timeout_s`."""
        with _edge_seen:
            seen = self.edges
            self.waiting += 1
            try:
                return _edge_seen.wait_for(lambda: self.edges != seen, timeout_s)
            finally:
                self.waiting -= 1


class Pin:
    def __init__(self, number):
        self.number = number
        self.direction = None  # "in", "out", or None while it is not set up
        self.pull = None  # "up", "down" or None
        self.latch = 0  # the level that the Pi drives while the pin is an output
        self.pwm = None  # a Pwm, while one runs
        self.detection = None
        self.source = None  # a part that decides the input's level at each read: () -> 0 or 1
        self._driven = None
        self._watchers = []

    @property
    def level(self):
        if self.direction == "out":
            return self.latch
        if self.source is not None:
            return self.source()
        if self._driven is not None:
            return self._driven
        return 1 if self.pull == "up" else 0

    def watch(self, watcher):
        """Calls `watcher(pin)` after each thing that the Pi does to the pin."""
        self._watchers.append(watcher)

    def change(self, **state):
        """The Pi's side: sets attributes, then tells the watchers."""
        self.__dict__.update(state)
        for watcher in self._watchers:
            watcher(self)

    def drive(self, level):
        """A part's side: sets the input's level, and waits for the edge's callbacks.

        Every edge passes the layer's bounce filter, which goes by the simulator's clock. A part or a
        test that means a later edge lets the bounce time pass with `clock.skip`, as a hand does.
        """
        before = self.level
        self._driven = level
        detection = self.detection
        if detection is None or self.level == before or self.level not in detection.levels:
            return
        with _edge_seen:
            if not detection.accepts(round(clock.now() * 1_000_000)):
                return
            detection.edges += 1
            _edge_seen.notify_all()
        if detection.watched:
            _event_thread().run(detection.on_edge)


_edge_seen = threading.Condition()


class _EventThread:
    def __init__(self):
        self._queue = queue.SimpleQueue()
        self._thread = threading.Thread(target=self._serve, name="GPIO events", daemon=True)
        self._thread.start()

    def run(self, work):
        done = threading.Event()
        self._queue.put((work, done))
        if threading.current_thread() is not self._thread and not done.wait(60):
            raise TimeoutError("an edge callback does not return")

    def _serve(self):
        while True:
            self._deliver(*self._queue.get())

    @staticmethod
    def _deliver(work, done):
        try:
            work()
        finally:
            done.set()


_event_threads = {}


def _event_thread():
    if os.getpid() not in _event_threads:  # a thread does not survive a fork
        _event_threads[os.getpid()] = _EventThread()
    return _event_threads[os.getpid()]


_pins = []


def pin(number):
    return _pins[number]


def in_use():
    """The numbers of the pins that are set up."""
    return [each.number for each in _pins if each.direction is not None]


@sim.on_reset
def _unwire():
    _pins[:] = [Pin(number) for number in range(CHIP_COUNT)]


_unwire()
