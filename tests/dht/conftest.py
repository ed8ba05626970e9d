import itertools
import logging

import pytest


@pytest.fixture
def paced_line(monkeypatch, pauses):
    """A microsecond passes at each look at the clock, so that no hold-up garbles a frame."""
    monkeypatch.setattr("time.monotonic_ns", itertools.count(step=1000).__next__)


@pytest.fixture
def log(caplog):
    """`log()` gives the lines written since it was last called, as "LEVEL text"."""
    caplog.set_level(logging.DEBUG)

    def take():
        lines = [
            f"{record.levelname} {record.getMessage()}" + (" +trace" if record.exc_info else "")
            for record in caplog.records
        ]
        caplog.clear()
        return lines

    return take
