"""The project: what its widgets and its components do to each other."""

import textwrap

from PyQt5.QtCore import QObject, QThread, pyqtSignal, pyqtSlot

from LiveKy004Sensor import LiveKy004Sensor
from LiveKy019Sensor import LiveKy019Sensor
from LiveLedMatrix import LedMatrix
from LiveStepperMotor import LiveStepperMotor
from LiveTimer import LiveTimer
from LiveWaterLevelSensor import LiveWaterLevelSensor
from sim.host_package.LiveLCD import LiveLCD

FULL_TANK_VOLTS = 3.3
VENT_STEPS = 75


class Greenhouse(QObject):
    # Edge and timer callbacks come on other threads, where no widget may be touched. So all they do
    # is emit a signal. This object lives on the GUI thread, and Qt runs its slots there.
    bell_pressed = pyqtSignal(int)
    tank_measured = pyqtSignal(float)
    # The same in the other direction: slow work leaves the GUI thread.
    message_sent = pyqtSignal(str)

    def __init__(self, screen, tk_window):
        super().__init__()
        self.screen, self.tk_window = screen, tk_window

        self.pump = LiveKy019Sensor(17)
        self.pump.toggled.connect(self.show_pump)
        screen.pump_switch.stateChanged.connect(self.switch_pump)

        self.vent = LiveStepperMotor(dir_pin=20, step_pin=21)
        screen.turn_button.clicked.connect(self.turn_vent)

        self.rings = 0
        self.bell_pressed.connect(self.count_ring)
        self.bell = LiveKy004Sensor(27, LiveKy004Sensor.PUD_UP)
        self.bell.add_event_listener(self.bell.FALLING, 50, self.bell_pressed.emit)

        self.matrix = LedMatrix("spi", 64, 8, mosi_pin=10, sclk_pin=11, cs_pin=8)
        self.lcd = LcdWriter()
        self.lcd.ready.connect(self.allow_sending)
        self.message_sent.connect(self.lcd.show)
        screen.send_button.clicked.connect(self.send_message)
        screen.message.returnPressed.connect(screen.send_button.click)
        screen.send_button.click()

        self.tank_measured.connect(self.show_tank)
        self.tank = LiveWaterLevelSensor(pin_number=None, analog_channel=0)
        self.timer = LiveTimer(200, True, lambda: self.tank_measured.emit(self.tank.read_input()))
        self.timer.start()

    def close(self):
        self.pump.toggled.disconnect()  # the windows may be gone
        self.pump.close()
        self.timer.stop()
        self.vent.cleanup()
        self.matrix.stop_scroll()
        self.lcd.close()

    def switch_pump(self):
        if self.screen.pump_switch.get_property("checked"):
            self.pump.turn_on()
        else:
            self.pump.turn_off()

    def show_pump(self, running):
        self.screen.pump_state.set_property("text", "Running" if running else "Off")
        self.tk_window.show_pumping(running)

    def turn_vent(self):
        clockwise = self.screen.opening.get_property("checked")
        self.vent.rotate(clockwise, VENT_STEPS, speed_pps=150, accel_ms=80, decel_ms=80)

    @pyqtSlot()
    def count_ring(self):
        self.rings += 1
        self.screen.rings.set_property("text", f"Rings: {self.rings}")

    @pyqtSlot(float)
    def show_tank(self, volts):
        percent = max(0, min(round(100 * volts / FULL_TANK_VOLTS), 100))
        self.screen.tank_bar.set_progress(percent)
        self.screen.tank_level.set_property("text", f"{percent} %")

    def send_message(self):
        text = self.screen.message.get_text()
        self.matrix.scroll_text(text + " " * 11, loop=True)  # the blanks let it run out at the left
        self.allow_sending(False)
        self.message_sent.emit(text)

    def allow_sending(self, allowed=True):
        self.screen.send_button.setEnabled(allowed)
        self.screen.send_button.set_property("text", "Send" if allowed else "Wait…")


class LcdWriter(QObject):
    """The LCD on a QThread: each `write` blocks for 2 s, and `init` needs a Qt event loop."""

    ready = pyqtSignal()

    def __init__(self):
        super().__init__()
        self.worker = QThread()
        self.moveToThread(self.worker)
        self.worker.started.connect(self.set_up)
        self.worker.finished.connect(self.release)
        self.worker.start()

    def close(self):
        self.worker.quit()
        self.worker.wait()

    @pyqtSlot()
    def set_up(self):
        self.lcd = LiveLCD(address=0x27, cols=16, rows=2)
        self.lcd.init()

    @pyqtSlot(str)
    def show(self, text):
        self.lcd.clear()
        plain_text = text.encode("ascii", "replace").decode()
        for row, line in enumerate(textwrap.wrap(plain_text, 16)[:2]):
            self.lcd.write_at(row, 0, line)
        self.ready.emit()

    @pyqtSlot()
    def release(self):
        self.lcd.cleanup()
