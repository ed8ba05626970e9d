import gc
import os
import signal
import sys
from pathlib import Path

import pytest

os.environ["QT_QPA_PLATFORM"] = "offscreen"
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import sim
from sim import clock
from sim.display import start_virtual_display

sim.install()
signal.signal(signal.SIGINT, signal.default_int_handler)  # a background job starts without it

from RPi import GPIO


@pytest.fixture(autouse=True)
def simulated_pi():
    """Each test starts on a Pi with nothing wired to it, and with BCM numbering selected."""
    sim.reset()
    GPIO.setmode(GPIO.BCM)
    gc.freeze()  # keeps the collection below short
    yield
    gc.collect()  # a component's destructor must not meet the next test's pins


@pytest.fixture
def pauses(monkeypatch):
    """Makes every sleep return at once, and lists the seconds that were asked for."""
    asked = []

    def skip(seconds):
        asked.append(seconds)
        clock.skip(seconds)

    monkeypatch.setattr("time.sleep", skip)
    return asked


@pytest.fixture
def time_by_skips(monkeypatch):
    """Lets time pass for the pins only through `clock.skip`, so that an edge meant to come within
    a bounce time does so however slow the machine is."""
    monkeypatch.setattr(clock, "now", clock.skipped)


@pytest.fixture
def window(qtbot):
    """A Qt window, shown and active, for widgets to be put on."""
    from PyQt5.QtWidgets import QApplication, QWidget

    shown = QWidget()
    qtbot.addWidget(shown)
    shown.resize(480, 320)
    shown.show()
    QApplication.setActiveWindow(shown)
    return shown


@pytest.fixture(scope="session")
def x_display():
    start_virtual_display()


@pytest.fixture
def tk_root(x_display):
    """A Tk window. An error in one of its callbacks fails the test."""
    import tkinter

    root = tkinter.Tk()
    root.geometry("640x480+0+0")
    errors = []
    root.report_callback_exception = lambda kind, error, traceback: errors.append(error)
    root.update()
    yield root
    try:
        root.destroy()
    except tkinter.TclError:
        pass  # the test has destroyed it
    assert errors == []
