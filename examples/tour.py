"""Works the project as a person would, sees that each part answers, and takes a picture."""

import os
import sys
import time

from PIL import Image, ImageGrab
from PyQt5.QtCore import Qt
from PyQt5.QtTest import QTest

from LiveLedMatrix import Tiny5x7
from project import VENT_STEPS

PATIENCE_SECONDS = 60
MESSAGE = "Hello from the greenhouse!"
BACKDROP, MARGIN = "#c9d3dc", 20


class Tour:
    def __init__(self, host):
        self.host = host

    def take(self):
        screen, board, water = self.host.screen, self.host.board, self.host.tk_window.water
        self.wait_for("the welcome", screen.send_button.isEnabled)

        screen.message.selectAll()
        QTest.keyClicks(screen.message, MESSAGE)
        click(screen.send_button)

        click(screen.pump_switch)
        self.wait_for("the relay", lambda: board.relay.level == 1)

        water.event_generate("<Button-1>", x=round(water.calculate_thumb_x(72)), y=10)
        self.wait_for("the tank's level", lambda: screen.tank_bar.value() == 72)

        click(screen.turn_button)
        self.wait_for("the stepper", lambda: board.stepper.position == VENT_STEPS)

        click(board.bell)
        self.wait_for("the doorbell", lambda: screen.rings.get_property("text") == "Rings: 1")

        lines = ["Hello from the  ", "greenhouse!     "]
        self.wait_for("the LCD's text", lambda: board.glass.lines == lines)
        self.wait_for("the end of the LCD's pause", screen.send_button.isEnabled)

        dots = dots_of(MESSAGE, left=3)
        self.wait_for("the matrix", lambda: board.matrix.dots == dots)
        return self.photograph()

    def wait_for(self, what, has_come):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not has_come():
            if not self.host.running or time.monotonic() > deadline:
                sys.exit(f"The demo has waited in vain for {what}.")
            self.host.tk_root.dooneevent()

    def photograph(self):
        """Both windows as the X server shows them, on a backdrop in place of its black."""
        qt, tk = self.host.screen, self.host.tk_root
        qt.repaint()
        self.host.app.sync()
        tk.update_idletasks()
        tk.winfo_pointerxy()  # a question to the server, answered when all has been drawn
        display = ImageGrab.grab(xdisplay=os.environ["DISPLAY"])

        windows = [
            qt.geometry().getRect(),
            (tk.winfo_rootx(), tk.winfo_rooty(), tk.winfo_width(), tk.winfo_height()),
        ]
        size = qt.width() + tk.winfo_width() + 3 * MARGIN, qt.height() + 2 * MARGIN
        picture = Image.new("RGB", size, BACKDROP)
        left = MARGIN
        for x, y, width, height in windows:
            picture.paste(display.crop((x, y, x + width, y + height)), (left, MARGIN))
            left += width + MARGIN
        return picture


def click(widget):
    QTest.mouseClick(widget, Qt.LeftButton)


def dots_of(text, left):
    """What the matrix shows when the text has scrolled as far as that column."""
    frame = Image.new("1", (64, 8))
    Tiny5x7().draw(frame, (left, 0), text)
    return [[bool(frame.getpixel((x, y))) for x in range(64)] for y in range(8)]
