"""How exact the ultrasonic ranger is beside a busy thread, and how long it holds up the host."""

import contextlib
import io
import statistics
import threading
import time

from figures import Figure
from LiveKy050Sensor import LiveKy050Sensor
from RPi import GPIO
from sim.parts.ultrasonic import Ultrasonic


def error_beside_a_busy_thread(ranger, cm):
    readings = []

    def measure_many():
        readings.extend([ranger.get_distance_cm() for _ in range(101)])

    threading.Thread(target=measure_many).start()
    while not readings:
        pass
    return statistics.median(abs(reading - cm) for reading in readings)


def longest_stall(ranger):
    measuring = threading.Thread(target=ranger.get_distance_cm)
    ticks = [time.monotonic()]
    measuring.start()
    while measuring.is_alive():
        time.sleep(0.001)
        ticks.append(time.monotonic())
    return max(later - earlier for earlier, later in zip(ticks, ticks[1:]))


def measure():
    part = Ultrasonic(23, 24, cm=100)
    with contextlib.redirect_stdout(io.StringIO()):
        ranger = LiveKy050Sensor(23, 24)
    GPIO.input = part.read_echo  # never yields the GIL, as the real one never does

    error = error_beside_a_busy_thread(ranger, part.cm)
    yield Figure("ranger's error at 100 cm beside a busy thread, median", error, "cm", at_most=1)
    part.cm = None
    stall = statistics.median(longest_stall(ranger) for _ in range(5))
    yield Figure("host's longest stall when no echo comes, median", stall * 1000, "ms", at_most=70)
