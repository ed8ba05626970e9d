"""What the components hand to the GPIO layer."""

import sys

import pytest
from LiveDigitalInput import LiveDigitalInput as Input
from LiveGasSensor import LiveGasSensor as Gas
from LiveKy040Sensor import LiveKy040Sensor as Encoder
from RPi import GPIO
from sim.pins import pin


def fanned_out(listener):
    sensor = Input(4, Input.PUD_DOWN)
    sensor.add_event_listener(Input.RISING, 20, listener)
    return sensor, 4


def turned(listener):
    encoder = Encoder(5, 6, 13, Encoder.PUD_DOWN)
    encoder.add_event_listener_direction(Encoder.RISING, 2, listener)
    return encoder, 5


def pressed(listener):
    encoder = Encoder(5, 6, 13, Encoder.PUD_DOWN)
    encoder.add_event_listener_button(Encoder.RISING, 2, listener)
    return encoder, 13


def handed_straight_over(listener):
    board = Gas(17)
    board.add_event_listener("rising", 20, listener)
    return board, 17


@pytest.mark.qt_no_exception_capture
@pytest.mark.parametrize("listening", [fanned_out, turned, pressed, handed_straight_over])
def test_a_listeners_exit_request_leaves_every_pins_edges_heard(listening, qapp, capfd):
    heard = []

    def shut_down(channel):
        heard.append(channel)
        sys.exit("shut down")

    component, number = listening(shut_down)  # kept for its pin
    GPIO.setup(22, GPIO.IN)
    GPIO.add_event_detect(22, GPIO.RISING, heard.append)
    pin(number).drive(0)
    pin(number).drive(1)
    pin(22).drive(1)
    assert heard == [number, 22] and capfd.readouterr().err == ""


def test_a_listener_that_cannot_be_called_is_refused_in_the_layers_words(qapp, capsys):
    board = Gas(17)
    board.add_event_listener("rising", 20, "shut down")
    assert capsys.readouterr().out == "Warning: Edge detection failed: Parameter must be callable\n"
    assert pin(17).detection is None


@pytest.mark.qt_no_exception_capture
@pytest.mark.parametrize("listening", [fanned_out, handed_straight_over])
@pytest.mark.parametrize("error", [KeyboardInterrupt, ValueError])
def test_any_other_error_of_a_listener_reaches_the_layer(listening, error, qapp, monkeypatch):
    reported = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, raised, trace: reported.append(kind))

    def failing(channel):
        raise error(channel)

    component, number = listening(failing)  # kept for its pin
    pin(number).drive(0)
    pin(number).drive(1)
    assert reported == [error]
