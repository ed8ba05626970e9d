"""What a benchmark reports, and how it compares two pieces of code on a noisy machine."""

import statistics
import timeit
from dataclasses import dataclass
from typing import Optional


@dataclass
class Figure:
    name: str
    value: float
    unit: str
    at_most: Optional[float] = None
    at_least: Optional[float] = None

    def row(self):
        if self.at_most is not None:
            goal, met = f"at most {self.at_most:g}", self.value <= self.at_most
        else:
            goal, met = f"at least {self.at_least:g}", self.value >= self.at_least
        verdict = "yes" if met else "**no**"
        return f"| {self.name} | {self.value:.3g} {self.unit} | {goal} | {verdict} |"


def time_ratio(ours, reference, calls, rounds=41, names=None):
    """The median of ours / reference over short rounds that take turns, so both meet the same noise.

    Each of the two is a function, or a statement over `names`.
    """
    timers = [timeit.Timer(code, globals=names) for code in (ours, reference)]
    return statistics.median(
        timers[0].timeit(calls) / timers[1].timeit(calls) for _ in range(rounds)
    )
