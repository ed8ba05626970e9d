"""How many DHT frames are decoded when the sensor keeps its own time and waits for nobody."""

import bisect
import functools
import itertools
import logging
import threading
import time

from figures import Figure
from LiveKy015Sensor import DHTReader
from RPi import GPIO
from sim.parts.dht import Dht22, pulses_of
from sim.pins import pin

FRAMES = 500


def play_from_each_release(pulses):
    """Puts in a `GPIO.input` made of builtins: like the real one, it never hands over the GIL."""
    offsets = list(itertools.accumulate(microseconds * 1000 for _, microseconds in pulses))
    levels = [level for level, _ in pulses] + [1]
    release = [0]

    def note_release(wire):
        release[0] = time.monotonic_ns()

    pin(4).watch(note_release)
    releases = map(release.__getitem__, itertools.repeat(0))
    elapsed = map(int.__sub__, iter(time.monotonic_ns, None), releases)
    positions = map(bisect.bisect, itertools.repeat(offsets), elapsed)
    GPIO.input = functools.partial(next, map(levels.__getitem__, positions))


def decoded_percent(reader):
    return 100 * sum(reader.read() == (65.2, -10.1) for _ in range(FRAMES)) / FRAMES


def measure():
    logging.disable()
    real_sleep = time.sleep
    time.sleep = lambda seconds: real_sleep(min(seconds, 0.005))  # only the start signal is cut
    play_from_each_release(pulses_of(Dht22(4, celsius=-10.1, humidity=65.2).frame()))
    reader = DHTReader(4)
    reader._min_read_interval = 0

    # What is lost here is lost to the operating system.
    yield Figure("DHT frames decoded in an idle process", decoded_percent(reader), "%", at_least=99)

    def spin():
        while busy:
            pass

    busy = True
    threading.Thread(target=spin, daemon=True).start()
    percent = decoded_percent(reader)
    busy = False
    yield Figure("DHT frames decoded beside a busy Python thread", percent, "%", at_least=99)
