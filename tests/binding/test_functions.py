"""Operations must look and fail like those of a class written in Python."""

import inspect
import pydoc
import traceback

import pytest
from LiveKy019Sensor import LiveKy019Sensor
from LiveLedLight import LiveLedLight
from LiveRgbLed import LiveRgbLed
from LiveStepperMotor import LiveStepperMotor
from LiveTimer import LiveTimer
from PyQt5.QtCore import QObject, pyqtSignal
from RPi import GPIO
from sim.pins import pin


class Twin:
    def timer(self, interval_ms, is_on_loop, callback): ...
    def led(self, pin, frequency=1000): ...
    def stop(self): ...


@pytest.mark.parametrize(
    "ours, twin, arguments, named",
    [
        (LiveTimer.__init__, Twin.timer, (), {}),
        (LiveTimer.__init__, Twin.timer, (1,), {}),
        (LiveTimer.__init__, Twin.timer, (1,), {"callback": 2}),
        (LiveTimer.__init__, Twin.timer, (1, 2, 3, 4), {}),
        (LiveLedLight.__init__, Twin.led, (1, 2, 3), {}),
        (LiveLedLight.__init__, Twin.led, (1,), {"pin": 2}),
        (LiveLedLight.__init__, Twin.led, (1,), {"speed": 2}),
        (LiveTimer.stop, Twin.stop, (1,), {}),
    ],
)
def test_a_wrong_call_is_refused_in_pythons_words(ours, twin, arguments, named):
    def complaint(function):
        with pytest.raises(TypeError) as refusal:
            function(None, *arguments, **named)
        return str(refusal.value).partition("() ")[2]

    assert complaint(ours) == complaint(twin)


@pytest.mark.parametrize(
    "call, refusal",
    [
        (lambda: motor().rotate(True, 1.5j, 800), "rotate() argument 'pulses' must be int"),
        (lambda: motor().rotate(True, 10, 8j), "rotate() argument 'speed_pps' must be float"),
        (lambda: rgb_led().set_color(1, 2j, 3), "set_color() argument 'g' must be int"),
        (lambda: rgb_led().set_brightness(1j), "argument 'global_brightness' must be float"),
        (lambda: LiveLedLight(18, frequency=0j), "__init__() argument 'frequency' must be int"),
    ],
)
def test_a_complex_number_is_refused_by_name(call, refusal):
    with pytest.raises(TypeError) as raised:
        call()
    assert str(raised.value).endswith(f"{refusal}, not complex")


def motor():
    return LiveStepperMotor(20, 21, 0)


def rgb_led():
    return LiveRgbLed(17, 27, 22)


def test_signatures_and_help():
    assert str(inspect.signature(LiveLedLight)) == "(pin, frequency=1000)"
    assert str(inspect.signature(LiveLedLight(18).intensity)) == "(value)"
    assert str(inspect.signature(LiveKy019Sensor.close_all)) == "()"
    page = pydoc.plain(pydoc.render_doc(LiveKy019Sensor))
    assert "start_event_update(self, interval_ms=500)" in page
    assert "Stop periodic state polling." in page
    assert "Encapsulated control for a single GPIO-driven relay with PyQt5 events." in page


def test_a_subclass_is_called_back_by_the_operations_it_inherits():
    class Counting(LiveLedLight):
        def __init__(self):
            super().__init__(frequency=50, pin=18)
            self.releases = 0

        def cleanup(self):
            self.releases += 1
            super().cleanup()

    with Counting() as led:
        assert pin(18).pwm.frequency == 50
    assert led.releases == 1 and pin(18).direction is None


def test_an_error_keeps_its_identity_and_its_traceback(monkeypatch):
    error = OSError(121, "no answer")

    def refuse(*arguments):
        raise error

    led = LiveLedLight(18)
    monkeypatch.setattr(GPIO, "output", refuse)
    with pytest.raises(OSError) as raised:
        led.turn_LED_off()
    assert raised.value is error
    frames = [frame.name for frame in traceback.extract_tb(error.__traceback__)]
    assert frames[-2:] == ["LiveLedLight.turn_LED_off", "refuse"]


def test_a_slot_drops_surplus_arguments_but_does_not_run_twice(qtbot, monkeypatch):
    class Sender(QObject):
        fired = pyqtSignal(int)

    sender = Sender()
    with LiveKy019Sensor(17) as relay:
        sender.fired.connect(relay.toggle)
        sender.fired.emit(5)
        assert relay.get_status()

        # The timer refuses the text with a TypeError. A retry would start it with its default.
        class TextSender(QObject):
            fired = pyqtSignal(str)

        sender = TextSender()
        sender.fired.connect(relay.start_event_update)
        with qtbot.capture_exceptions() as errors:
            sender.fired.emit("soon")
        assert [kind for kind, _, _ in errors] == [TypeError]
        assert not relay._timer.isActive()


def test_endless_recursion_between_operations_is_an_error_and_no_crash():
    timer = LiveTimer(0, False, None)
    timer.is_stop = False
    timer.callback = timer.run
    with pytest.raises(RecursionError):
        timer.run()
