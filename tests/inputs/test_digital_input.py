import importlib

import LiveKy010Sensor
import pytest
from LiveDigitalInput import LiveDigitalInput as Input
from RPi import GPIO
from sim import clock
from sim.pins import pin
from support import raising, run_host

each_member = pytest.mark.parametrize(
    "name, in_messages, read",
    [
        ("LiveKy003Sensor", "Ky003Sensor", "read_raw_input_signal"),
        ("LiveKy004Sensor", "Ky004Sensor", "read_raw_input_signal"),
        ("LiveKy010Sensor", "Ky010Sensor", "read_raw_input_signal"),
        ("LiveKy017Sensor", "Ky017Sensor", "read_raw_input_signal"),
        ("LiveKy031Sensor", "Ky031Sensor", "read_raw_input_signal"),
        ("LivePirSensor", "PirSensor", "read_raw_value"),
        ("LiveDigitalInput", "DigitalInputSensor", "read_raw_input_signal"),
    ],
)


def class_of(name):
    return getattr(importlib.import_module(name), name)


@each_member
def test_each_member_reads_its_pin_and_hears_its_edges(name, in_messages, read):
    board = class_of(name)
    sensor = board(pin_number=4, pull_up_down=board.PUD_UP)
    assert getattr(sensor, read)() == 1
    heard = []
    sensor.add_event_listener(edge=board.FALLING, bounce_time=20, callback=heard.append)
    pin(4).drive(0)
    assert (getattr(sensor, read)(), heard) == (0, [4])


@each_member
def test_a_refused_pin_gives_error_lines_and_minus_one(name, in_messages, read, capsys):
    sensor = class_of(name)(99, GPIO.PUD_UP)
    sensor.add_event_listener(GPIO.BOTH, 20, print)
    assert (getattr(sensor, read)(), vars(sensor)) == (-1, {})
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing {in_messages} The channel sent is invalid on a Raspberry Pi",
        f"Error while adding event detection {in_messages} "
        f"'{name}' object has no attribute '_callbacks'",
    ]


def test_the_light_barrier_has_a_second_name():
    assert LiveKy010Sensor.LIGHT_BARRIER_KY010 is LiveKy010Sensor.LiveKy010Sensor


def test_one_detection_with_the_first_bounce_time_serves_all_listeners_in_order(capsys):
    sensor = Input(4, Input.PUD_DOWN)
    heard = []
    sensor.add_event_listener(Input.FALLING, 100, lambda _: heard.append("falling"))
    sensor.add_event_listener(Input.BOTH, 7, lambda _: heard.append("both"))
    sensor.add_event_listener(Input.RISING, 5, lambda _: heard.append("rising"))
    pin(4).drive(1)
    clock.skip(0.101)  # after the bounce time of the first listener
    pin(4).drive(0)
    assert heard == ["both", "rising", "falling", "both"]
    assert (pin(4).detection.bounce_ms, sensor._bounce_time) == (100, 5)
    assert capsys.readouterr().out == ""


def test_the_level_of_its_own_pin_decides_who_is_called():
    sensor = Input(4, Input.PUD_DOWN)
    rises, falls = [], []
    sensor.add_event_listener(Input.RISING, 20, rises.append)
    sensor.add_event_listener(Input.FALLING, 20, falls.append)
    sensor._master_callback(9)
    assert (rises, falls) == ([], [9])


def test_an_unknown_edge_changes_nothing_and_a_refused_detection_is_tried_again(capsys):
    sensor = Input(4, Input.PUD_DOWN)
    heard = []
    sensor.add_event_listener("up", 50, heard.append)
    assert sensor._bounce_time == 25
    sensor.add_event_listener(Input.RISING, 0, heard.append)
    assert pin(4).detection is None
    sensor.add_event_listener(Input.RISING, 10, heard.append)
    pin(4).drive(1)
    assert heard == [4, 4]
    assert capsys.readouterr().out.splitlines() == [
        "Error while adding event detection DigitalInputSensor 'up'",
        "Error while adding event detection DigitalInputSensor Bouncetime must be greater than 0",
    ]


@pytest.mark.qt_no_exception_capture  # the GPIO layer hands the error to the default excepthook
def test_a_failing_listener_ends_that_edge_only(capsys):
    sensor = Input(4, Input.PUD_DOWN)
    heard = []
    sensor.add_event_listener(Input.RISING, 20, raising(OSError("unplugged")))
    sensor.add_event_listener(Input.BOTH, 20, heard.append)
    pin(4).drive(1)
    assert heard == [] and "OSError: unplugged" in capsys.readouterr().err
    clock.skip(0.021)  # after the bounce time
    pin(4).drive(0)
    assert heard == [4]


def test_listeners_may_be_added_while_an_edge_is_handed_out():
    sensor = Input(4, Input.PUD_DOWN)
    heard = []

    def add_many(channel):
        for _ in range(100):
            sensor.add_event_listener(Input.RISING, 20, heard.append)

    sensor.add_event_listener(Input.RISING, 20, add_many)
    pin(4).drive(1)
    assert heard == [4] * 100


def test_loading_selects_bcm_numbering_unless_the_host_has_chosen():
    run_host(
        """
        from RPi import GPIO
        from sim import gpio_layer
        GPIO.setmode(GPIO.BCM)
        GPIO.gpio_function(0)  # maps the registers, after which a whole cleanup forgets the mode
        for name in ["LivePirSensor", "LiveKy040Sensor", "LiveKy050Sensor"]:
            GPIO.cleanup()
            __import__(name)
            assert GPIO.getmode() == GPIO.BCM
        assert not gpio_layer.warnings_enabled()
        GPIO.cleanup()
        GPIO.setmode(GPIO.BOARD)
        import LiveKy003Sensor
        assert GPIO.getmode() == GPIO.BOARD
        """
    )
