"""The parts on the simulated Pi. What is drawn comes from their wires, never from a component."""

from PyQt5.QtCore import QPointF, QRectF, Qt, QTimer
from PyQt5.QtGui import QColor, QFont, QPainter
from PyQt5.QtWidgets import QPushButton, QWidget

from sim.parts.ads1115 import Ads1115
from sim.parts.hd44780 import Hd44780
from sim.parts.max7219 import Max7219Chain
from sim.parts.stepper_driver import StepperDriver
from sim.pins import pin
from style import AMBER, BLUE, FONT

BOARD, SOCKET, METAL, PRINT, FAINT_PRINT = "#16212c", "#26343f", "#aab6c2", "#eef2f5", "#8c9baa"
STEPS_PER_TURN = 200


class SimulatedBoard(QWidget):
    def __init__(self, screen):
        super().__init__(screen)
        self.setGeometry(408, 0, 372, 540)
        self.water_percent = 20
        self.led_color = AMBER

        self.relay = pin(17)
        self.converter = Ads1115(volts=[lambda: 3.3 * self.water_percent / 100, 0, 0, 0])
        self.stepper = StepperDriver(dir_pin=20, step_pin=21)
        self.glass = Hd44780(cols=16, rows=2).on_backpack(0x27)
        self.matrix = Max7219Chain(modules=8)

        self.bell = QPushButton(self, cursor=Qt.PointingHandCursor, focusPolicy=Qt.NoFocus)
        self.bell.setGeometry(36, 328, 32, 32)
        self.bell.setStyleSheet(
            "* { background: #e5484d; border-radius: 16px; } :pressed { background: #a82d31; }"
        )
        self.bell.pressed.connect(lambda: pin(27).drive(0))
        self.bell.released.connect(lambda: pin(27).drive(1))

        QTimer(self, timeout=self.update).start(40)

    def paintEvent(self, _event):
        with Brush(self) as brush:
            brush.box(BOARD, 0, 0, 372, 540, radius=0)
            brush.text(PRINT, 24, 36, "Simulated Pi", 22, QFont.Bold)
            brush.text(FAINT_PRINT, 24, 57, "the parts, as their wires drive them", 12)
            rows = self.draw_relay, self.draw_tank, self.draw_stepper, self.draw_bell
            brush.translate(24, 82)
            for draw in rows:
                brush.box(SOCKET, 0, 0, 56, 56, radius=8)
                name, state = draw(brush)
                brush.text(PRINT, 72, 24, state, 15, QFont.Bold)
                brush.text(FAINT_PRINT, 72, 43, name, 12)
                brush.translate(0, 78)
            self.draw_lcd(brush)
            brush.translate(0, 82)
            self.draw_matrix(brush)

    def draw_relay(self, brush):
        brush.box(BLUE, 8, 12, 28, 32, radius=3)
        brush.dot("#3ee58f" if self.relay.level else BOARD, 45, 28, 5)
        return "relay on GPIO 17", "Closed" if self.relay.level else "Open"

    def draw_tank(self, brush):
        depth = 0.4 * self.water_percent
        brush.box(BOARD, 12, 8, 32, 40, radius=3)
        brush.box(BLUE, 12, 48 - depth, 32, depth, radius=3)
        brush.box(METAL, 26, 4, 4, 40, radius=2)
        return "level sensor on an ADS1115", f"{self.converter.measure(0, gain=1):.2f} V"

    def draw_stepper(self, brush):
        position = self.stepper.position
        brush.dot(METAL, 28, 28, 21)
        brush.save()
        brush.translate(28, 28)
        brush.rotate(360 * position / STEPS_PER_TURN)
        brush.box(BOARD, -2, -18, 4, 18, radius=2)
        brush.restore()
        brush.dot(BOARD, 28, 28, 6)
        return "stepper driver on GPIO 20 and 21", f"{position} steps"

    def draw_bell(self, brush):
        brush.dot(BOARD, 28, 28, 20)
        return "push button on GPIO 27", "Pressed" if self.bell.isDown() else "Press me"

    def draw_lcd(self, brush):
        brush.box("#b5d63d" if self.glass.backlight else "#5d7020", 0, -6, 324, 76, radius=6)
        for row, line in enumerate(self.glass.lines):
            for column, character in enumerate(line):
                x, y = 11 + 19 * column, 3 + 30 * row
                brush.box("#14000000", x, y, 17, 28, radius=1)
                brush.text("#1d2b0c", x + 2, y + 21, character, 22, family="DejaVu Sans Mono")

    def draw_matrix(self, brush):
        brush.box("#090e13", 0, 0, 324, 44, radius=4)
        for y, row in enumerate(self.matrix.dots):
            for x, shines in enumerate(row):
                brush.dot(self.led_color if shines else "#1d2730", 4.5 + 5 * x, 4.5 + 5 * y, 2.1)


class Brush(QPainter):
    def __init__(self, widget):
        super().__init__(widget)
        self.setRenderHint(QPainter.Antialiasing)
        self.setPen(Qt.NoPen)

    def box(self, color, x, y, width, height, radius):
        self.setBrush(QColor(color))
        self.drawRoundedRect(QRectF(x, y, width, height), radius, radius)

    def dot(self, color, x, y, radius):
        self.setBrush(QColor(color))
        self.drawEllipse(QPointF(x, y), radius, radius)

    def text(self, color, x, baseline, text, pixels, weight=QFont.Normal, family=FONT):
        font = QFont(family, weight=weight)
        font.setPixelSize(pixels)
        self.setFont(font)
        self.setPen(QColor(color))
        self.drawText(x, baseline, text)
        self.setPen(Qt.NoPen)
