"""The stepper's pulse timing and profile building, beside the same loops in Python."""

import itertools
import statistics
import threading
import time

from figures import Figure, time_ratio
from LiveStepperMotor import LiveStepperMotor
from RPi import GPIO

HIGH_US = 120


def interval(frequency):
    return max(200, round(1_000_000 / max(1.0, frequency)))


def interpreted_trapezoid(pulses, start, cruise, accel_ms, decel_ms):
    up, down = (round((start + cruise) * 0.5 * (ms / 1000.0)) for ms in (accel_ms, decel_ms))
    return (
        [interval(start + (cruise - start) * ((i + 1) / up)) for i in range(up)]
        + [interval(cruise)] * (pulses - up - down)
        + [interval(cruise - (cruise - start) * ((i + 1) / down)) for i in range(down)]
    )


def interpreted_wait(us):
    if us > 400:
        time.sleep((us - 200) / 1_000_000)
        us = 200
    end = time.monotonic_ns() + us * 1000
    while time.monotonic_ns() < end:
        pass


def start_interpreted(pin, speed, pulses):
    def play():
        for period in [interval(speed)] * pulses:
            GPIO.output(pin, GPIO.HIGH)
            interpreted_wait(HIGH_US)
            GPIO.output(pin, GPIO.LOW)
            interpreted_wait(period - HIGH_US)

    thread = threading.Thread(target=play)
    thread.start()
    return thread.is_alive, thread.join


def recording(writes):
    """A pin that notes the time of each write to it."""
    return map(writes.append, iter(time.monotonic_ns, None))


def period_error(start, speed):
    """How far the median period of a one-second move is off, in percent."""
    writes = []
    _, join = start(recording(writes), speed, speed)
    join()
    rises = writes[::2]
    period_ns = statistics.median(later - earlier for earlier, later in zip(rises, rises[1:]))
    return abs(period_ns / 1000 / interval(speed) - 1) * 100


def stall_ms(start, speed):
    """How late a thread that sleeps for about a millisecond at a time wakes up: the 99th percentile.

    Its sleeps differ in length, so that it wakes at every point of the move's pulses, not only at
    the one where a sleep of a fixed length would keep meeting them.
    """
    is_running, _ = start(iter(()), speed, speed)
    delays = []
    for sleep_ms in itertools.cycle([1 + tenths / 10 for tenths in range(13)]):
        if not is_running():
            break
        before = time.monotonic()
        time.sleep(sleep_ms / 1000)
        delays.append((time.monotonic() - before) * 1000 - sleep_ms)
    return statistics.quantiles(delays, n=100)[-1]


def compute_until(done):
    while not done.is_set():
        pass


def busy_move_s(start, speed):
    """How long 200 pulses take, from the first write to the last, beside a thread that computes."""
    writes, done = [], threading.Event()
    busy = threading.Thread(target=compute_until, args=[done])
    busy.start()
    _, join = start(recording(writes), speed, 200)
    join()
    done.set()
    busy.join()
    return (writes[-1] - writes[0]) / 1e9


def measure():
    motor = LiveStepperMotor(20, 21)
    # The real pin function is written in C and never yields the GIL. So is `next`, and with an
    # iterator for a pin it can note the time of each write.
    GPIO.output = next
    motor.dir_pin = iter(())

    def start_ours(pin, speed, pulses):
        motor.step_pin = pin
        motor.rotate(True, pulses, speed, pulse_high_us=HIGH_US)
        return motor._worker.isRunning, motor._worker.wait

    def compared(name, figure, speed, unit, at_most):
        rounds = [(figure(start_ours, speed), figure(start_interpreted, speed)) for _ in range(3)]
        ours, theirs = map(statistics.median, zip(*rounds))
        return Figure(f"{name} (interpreted Python: {theirs:.3g} {unit})", ours, unit, at_most)

    yield compared("stepper period error at 800 pulses a second", period_error, 800, "%", 3)
    yield compared("stepper period error at 3,300 pulses a second", period_error, 3300, "%", 1)
    yield compared("stall of another thread beside a stepper move", stall_ms, 3300, "ms", 2)

    # Each taking of the GIL back from a thread that computes can wait for its switch interval.
    rounds = [(busy_move_s(start_ours, 3300), busy_move_s(start_interpreted, 3300)) for _ in range(5)]
    ours, theirs = map(statistics.median, zip(*rounds))
    ratio = statistics.median(mine / other for mine, other in rounds)
    name = (
        "200 stepper pulses at 3,300 a second beside a busy Python thread, time against interpreted"
        f" Python ({ours:.3g} s against {theirs:.3g} s)"
    )
    yield Figure(name, ratio, "×", at_most=3)

    move = (100_000, 60.0, 4000.0, 12_000, 12_000)
    assert motor._build_trapezoid(*move) == interpreted_trapezoid(*move)
    # A lone build also pays the kernel for the list's memory, which the other side has handed back.
    for builds, manner in [(1, "one at a time"), (10, "ten in a row")]:
        ratio = time_ratio(
            lambda: interpreted_trapezoid(*move), lambda: motor._build_trapezoid(*move), builds, 11
        )
        name = f"100,000-pulse profiles, {manner}: speed against interpreted Python"
        yield Figure(name, ratio, "×", at_least=10)
