"""The KY-050 (HC-SR04) ultrasonic ranger."""

import bisect
import functools
import itertools
import operator
import time

from sim.pins import pin

SOUND_CM_PER_SECOND = 34300
SHORTEST_TRIGGER = 10e-6
BURST_SECONDS = 0.0005  # from the trigger's end to the echo pin's rise


class Ultrasonic:
    """Answers each trigger pulse with the echo of an object at `cm`, or with none for None."""

    def __init__(self, trigger, echo, cm=None):
        self.cm = cm
        self.bursts = 0
        self.early_triggers = 0  # those that came before the last echo was over
        self._triggered_at = None
        self._edges = []  # when the echo pin rises, and when it falls

        times = iter(time.monotonic, None)
        edges_passed = map(functools.partial(bisect.bisect, self._edges), times)
        levels = map(operator.mod, edges_passed, itertools.repeat(2))
        # Made of C functions alone. In the place of `GPIO.input` it keeps the GIL as the real one
        # does, while the stand-in yields between its bytecodes.
        self.read_echo = functools.partial(next, levels)

        pin(echo).source = self.read_echo
        pin(trigger).watch(self._on_trigger)

    def _on_trigger(self, trigger):
        now = time.monotonic()
        if trigger.level:
            self._triggered_at = self._triggered_at or now
        elif self._triggered_at is not None:
            if now - self._triggered_at >= SHORTEST_TRIGGER:
                self._send_burst(now)
            self._triggered_at = None

    def _send_burst(self, now):
        if self._edges and now < self._edges[-1]:
            self.early_triggers += 1
            return
        self.bursts += 1
        if self.cm is not None:
            rise = now + BURST_SECONDS
            self._edges[:] = rise, rise + 2 * self.cm / SOUND_CM_PER_SECOND
