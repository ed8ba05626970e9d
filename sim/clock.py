"""Time as the parts see it: a sleep that is skipped passes for them all the same."""

import time

import sim

_LONGEST_SKIP = 86400  # seconds; more would cost the clock its microseconds

_skipped = 0.0


def now():
    return time.monotonic() + _skipped


def skipped():
    """A clock that only `skip` moves, and so is the same on a machine of any speed."""
    return _skipped


def skip(seconds):
    """Takes the place of `time.sleep`, and returns at once."""
    global _skipped
    if isinstance(seconds, (int, float)) and seconds > 0:
        _skipped += min(seconds, _LONGEST_SKIP)


@sim.on_reset
def _rewind():
    global _skipped
    _skipped = 0.0
