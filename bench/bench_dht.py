"""How many DHT frames are decoded when the sensor keeps its own time and waits for nobody."""

import bisect
import functools
import itertools
import logging
import statistics
import threading
import time

from figures import Figure
from LiveKy015Sensor import DHTReader
from RPi import GPIO
from sim.parts.dht import Dht22, pulses_of
from sim.pins import pin

FRAMES = 500
READING = (65.2, -10.1)
LATE_NS = 13_000  # with a poll's own time, this turns a 0 into a 1


class RealTimeLine:
    """Plays a frame from each release of the line.

    Its `GPIO.input` is made of builtins: like the real one, it never hands over the GIL.
    """

    def __init__(self):
        pulses = pulses_of(Dht22(4, humidity=READING[0], celsius=READING[1]).frame())[:-1]
        self.edges = list(itertools.accumulate(length * 1000 for _, length in pulses))
        self.polls = []
        self.release = [0]
        pin(4).watch(self.start_over)

        releases = map(self.release.__getitem__, itertools.repeat(0))
        elapsed = map(int.__sub__, iter(time.monotonic_ns, None), releases)
        recorded = itertools.filterfalse(self.polls.append, elapsed)
        positions = map(bisect.bisect, itertools.repeat(self.edges), recorded)
        levels = [level for level, _ in pulses] + [0]
        GPIO.input = functools.partial(next, map(levels.__getitem__, positions))

    def start_over(self, wire):
        self.polls.clear()
        self.release[0] = time.monotonic_ns()

    def was_polled_late(self):
        """The reader looks at its clock between the first and the second poll after an edge."""
        second_polls = (bisect.bisect_left(self.polls, edge) + 1 for edge in self.edges)
        return any(
            index < len(self.polls) and self.polls[index] - edge > LATE_NS
            for edge, index in zip(self.edges, second_polls)
        )


def figure(name, decoded):
    return Figure(f"DHT frames decoded {name}", 100 * statistics.mean(decoded), "%", at_least=99)


def measure():
    logging.disable()
    real_sleep = time.sleep
    time.sleep = lambda seconds: real_sleep(min(seconds, 0.005))  # only the start signal is cut
    line, reader = RealTimeLine(), DHTReader(4)
    reader._min_read_interval = 0

    # What is lost here is lost to the operating system's interrupts.
    yield figure("in an idle process", [reader.read() == READING for _ in range(FRAMES)])

    def spin():
        while busy:
            pass

    busy = True
    threading.Thread(target=spin, daemon=True).start()
    frames = [(reader.read() == READING, line.was_polled_late()) for _ in range(FRAMES)]
    busy = False
    yield figure("beside a busy Python thread", [decoded for decoded, _ in frames])
    in_time = [decoded for decoded, late in frames if not late]
    yield figure(f"there, of the {len(in_time)} with no hold-up at an edge", in_time or [False])
