"""The process ends while every component that has a thread, or is called from one, is at work."""

import pytest
from support import EXITS, assert_exits_cleanly, run_host

IMPORTS = """
import atexit, contextlib, gc, itertools, logging, sys, threading, time

# Registered before any other, this hook runs last.
@atexit.register
def report():
    print("relays:", [pins.pin(number).direction for number in RELAY_PINS], file=sys.__stdout__)

from PyQt5.QtWidgets import QApplication, QWidget
from RPi import GPIO
from sim import pins
from sim.parts.ads1115 import Ads1115
from sim.parts.dht import Dht22
from sim.parts.rotary_encoder import RotaryEncoder
from sim.parts.stepper_driver import StepperDriver
live = type("Modules", (), {name: sim.load(name) for name in sim.module_names()})
RELAY_PINS = 0, 1, 2, 3
gc.freeze()  # or each exit would spend its time on collecting the imports
"""

HOST = """
def keep_calling(function):
    def loop():
        while True:
            function()
            time.sleep(0.0002)

    threading.Thread(target=loop, daemon=True).start()

def switching(relay):
    def switch(*_):
        # The relay loses its Qt side with the application, and its pin at the exit.
        with contextlib.suppress(RuntimeError):
            relay.turn_off()
        with contextlib.suppress(RuntimeError):
            relay.turn_on()
            switched.add(relay.pin)

    relay.toggled.connect(lambda on: None)
    return switch

def main():
    app, window = QApplication([]), QWidget()
    Relay = live.LiveKy019Sensor.LiveKy019Sensor
    Relay(0, initial=True).start_event_update(1)

    button = live.LiveKy004Sensor.LiveKy004Sensor(17, GPIO.PUD_UP)
    button.add_event_listener(GPIO.BOTH, 1, switching(Relay(1)))
    Ads1115()
    flame = live.LiveKy026Sensor.LiveKy026Sensor(digital_pin=27, channel=0)
    flame.add_event_listener("both", 1, switching(Relay(2, parent=window)))
    flame.start_update(1)
    knob = RotaryEncoder(clk=5, dt=6, button=13)
    encoder = live.LiveKy040Sensor.LiveKy040Sensor(5, 6, 13, GPIO.PUD_UP)
    encoder.add_event_listener_direction(GPIO.RISING, 1, id)
    keep_calling(lambda: [knob.turn(1), *(p.drive(1 - p.level) for p in map(pins.pin, (17, 27)))])

    pins.pin(24).source = itertools.cycle([0, 0, 1, 1]).__next__
    ranger = live.LiveKy050Sensor.LiveKy050Sensor(23, 24)
    ranger.add_event_listener(50, "cm", switching(Relay(3, ACTIVE_HIGH=False)), 0.0002)
    ranger.on_object_in_range(50, interval_ms=0.2)

    buzzer = live.LiveBuzzerSensor.LiveBuzzerSensor(18, alerts={"quick": [(440, 1e-9, 0)]})
    def play():
        with contextlib.suppress(RuntimeError):
            buzzer.start_alert("quick")
    keep_calling(play)

    Dht22(4)
    thermometer = live.LiveKy015Sensor.LiveKy015Sensor("DHT22", 4, log_level=logging.ERROR)
    thermometer.start_polling()
    driver, motor = StepperDriver(20, 21), live.LiveStepperMotor.LiveStepperMotor(20, 21)
    motor.rotate_continuous(True, 500, 0, decel_ms=600_000)

    while len(switched) < 3 or not driver.steps:
        app.processEvents()
        time.sleep(0.001)
    live.LiveTimer.LiveTimer(5, False, int).start()
    return dict(locals())

switched = set()
sys.setswitchinterval(0.0002)
host = main()
"""


@pytest.mark.parametrize("ending", ["", "del host['app']"], ids=["kept", "dropped first"])
def test_a_busy_process_exits_cleanly_with_its_relays_released(ending, monkeypatch, tmp_path):
    """The application is kept to the end, or goes first, as when it is a local of `main`."""
    monkeypatch.setenv("XDG_RUNTIME_DIR", str(tmp_path))  # or Qt says that it is not set
    printed = assert_exits_cleanly(IMPORTS, HOST + ending)
    reports = [line for each in printed for line in each.splitlines() if line.startswith("relays:")]
    assert reports == ["relays: ['in', 'in', 'in', 'in']"] * EXITS


def test_signals_of_other_threads_get_through_again_once_the_application_has_gone():
    run_host(
        """
        import threading
        from PyQt5.QtCore import Qt
        from PyQt5.QtWidgets import QApplication
        from LiveKy019Sensor import LiveKy019Sensor
        heard = []
        for pin in (17, 18):
            app, relay = QApplication([]), LiveKy019Sensor(pin)
            relay.toggled.connect(heard.append, Qt.DirectConnection)
            thread = threading.Thread(target=relay.turn_on)
            thread.start()
            thread.join()
            del app
        assert heard == [True, True]
        """
    )


def test_an_exit_hook_that_starts_a_move_hears_its_end():
    finished = run_host(
        """
        import atexit
        from PyQt5.QtCore import QCoreApplication, QTimer
        app = QCoreApplication([])

        @atexit.register  # before the module's own hook, so it runs after that
        def park():
            motor.finished.connect(lambda: (print("parked"), app.quit()))
            motor.rotate(True, 3, 1000)
            QTimer.singleShot(30_000, app.quit)
            app.exec_()

        from LiveStepperMotor import LiveStepperMotor
        motor = LiveStepperMotor(20, 21)
        """
    )
    assert finished.stdout == "parked\n"
