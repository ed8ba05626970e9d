"""A small host that runs one project on the simulated Pi. Start it with scripts/demo."""

import argparse
import os
import signal
import sys
import threading
import tkinter
import traceback
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT))

import sim
from sim.display import start_virtual_display

sim.install()

from PyQt5.QtCore import QEvent
from PyQt5.QtWidgets import QApplication
from RPi import GPIO

from project import Greenhouse
from qt_screen import QtScreen
from simulated_board import SimulatedBoard
from tk_window import TkWindow
from tour import Tour

TURN_MS = 10


class Host:
    """Serves Qt and Tk on one thread, until a window is closed or something fails."""

    def __init__(self):
        self.running, self.failed = True, False
        self.tk_root = tkinter.Tk()
        self.app = QApplication(["demo", "-platform", "xcb"])

        # Without a hook PyQt aborts on an error in a slot, and that would leave the relay on.
        sys.excepthook = self.tk_root.report_callback_exception = self.fail
        threading.excepthook = lambda failure: self.fail(*failure[:3])
        for number in (signal.SIGINT, signal.SIGTERM):
            signal.signal(number, self.stop)
        self.tk_root.protocol("WM_DELETE_WINDOW", self.stop)

        GPIO.setmode(GPIO.BCM)
        self.screen = QtScreen()
        self.board = SimulatedBoard(self.screen)
        self.tk_window = TkWindow(self.tk_root, self.board, beside=self.screen.geometry())
        self.screen.show()
        self.tk_root.after_idle(self.serve_qt)

    def serve_qt(self):
        """Tk's loop is the outer one, so that Qt goes on while Tk's colour dialog is open."""
        self.app.processEvents()
        self.app.sendPostedEvents(None, QEvent.DeferredDelete)
        if self.running and self.screen.isVisible():
            self.tk_root.after(TURN_MS, self.serve_qt)
        else:
            self.stop()
            self.screen.hide()
            self.tk_root.destroy()

    def stop(self, *_):
        self.running = False

    def fail(self, kind, error, trace):
        traceback.print_exception(kind, error, trace)
        self.running, self.failed = False, True


def main():
    parser = argparse.ArgumentParser(prog="scripts/demo")
    parser.add_argument(
        "--screenshot", metavar="FILE", type=Path, help="run without a screen, and save a PNG"
    )
    picture = parser.parse_args().screenshot
    if not picture and not os.environ.get("DISPLAY"):
        print("There is no display, so the demo runs without one.")
        picture = ROOT / "build" / "demo.png"
    if picture:
        start_virtual_display()

    host = Host()
    project = Greenhouse(host.screen, host.tk_window)
    try:
        if picture:
            Tour(host).take().save(picture, "PNG", optimize=True)
            print(f"The picture is in {picture.resolve()}")
        else:
            host.tk_root.mainloop()
    finally:
        project.close()
    return 1 if host.failed else 0


if __name__ == "__main__":
    sys.exit(main())
