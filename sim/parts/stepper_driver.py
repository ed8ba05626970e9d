"""A STEP/DIR stepper driver board."""

import time
from collections import namedtuple

from sim.pins import pin

Step = namedtuple("Step", "clockwise time_ns")


class StepperDriver:
    """Takes a step at each rising edge of STEP, unless a wired ENABLE is not driven low.

    `after_step(count)` is called on the thread that raised STEP, while the line is still high.
    """

    def __init__(self, dir_pin, step_pin, enable_pin=None):
        self.steps = []
        self.high_times_ns = []
        self.step_is_high = False
        self.after_step = lambda count: None
        self._rose_at = None
        self._dir = pin(dir_pin)
        self._enable = None if enable_pin is None else pin(enable_pin)
        pin(step_pin).watch(self._follow)

    @property
    def enabled(self):
        return self._enable is None or (self._enable.direction, self._enable.level) == ("out", 0)

    @property
    def position(self):
        """In steps, counted clockwise."""
        return sum(1 if step.clockwise else -1 for step in self.steps)

    def _follow(self, line):
        now = time.monotonic_ns()
        was_high, self.step_is_high = self.step_is_high, bool(line.level)
        if was_high and not self.step_is_high:
            self.high_times_ns.append(now - self._rose_at)
        elif self.step_is_high and not was_high:
            self._rose_at = now
            if self.enabled:
                self.steps.append(Step(bool(self._dir.level), now))
                self.after_step(len(self.steps))
