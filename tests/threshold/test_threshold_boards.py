import importlib
import itertools
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import pytest
from LiveGasSensor import LiveGasSensor as Gas
from LiveKy023Sensor import LiveKy023Sensor as Joystick
from LiveKy026Sensor import LiveKy026Sensor as Flame
from LiveKy028Sensor import LiveKy028Sensor as Thermistor
from LiveKy035Sensor import LiveKy035Sensor as AnalogBoard
from perilink.i2c_bus_manager import I2CBusManager as Manager
from PyQt5.QtCore import QObject
from RPi import GPIO
from sim import clock, i2c
from sim.parts.ads1115 import Ads1115
from sim.pins import pin
from support import assert_exits_cleanly, raising

pytestmark = pytest.mark.usefixtures("qapp")
claims = Manager._claimed_channels


def signals_of(board, device_signal="flameUpdated"):
    heard = []
    for name in ("digitalChanged", "analogChanged", device_signal):
        getattr(board, name).connect(lambda name=name: heard.append(name))
    return heard


@pytest.mark.parametrize(
    "name, prefix, signal, detection, calls_back",
    [
        ("LiveKy026Sensor", "KY-026", "flameUpdated", "is_flame_detected", True),
        ("LiveKy028Sensor", "KY-028", "tempUpdated", "is_temp_in_range", True),
        ("LiveKy024Sensor", "KY-024", "hallUpdated", "is_magnet_detected", True),
        ("LiveGasSensor", "Gas", "gasUpdated", "is_gas_detected", False),
        ("LiveKy037Sensor", "KY-037", "soundUpdated", "is_sound_detected", False),
    ],
)
def test_each_board_under_its_own_names(name, prefix, signal, detection, calls_back, qtbot, capsys):
    Board = getattr(importlib.import_module(name), name)
    Ads1115(volts=[0, 0, 2.5, 0])
    board = Board(channel=2, threshold=2)
    assert getattr(board, detection) is board.is_limit_reached() is True
    assert hasattr(board, "is_temp_in_range") == (prefix in ("KY-026", "KY-028"))
    assert hasattr(board, "_polling_callback") == calls_back

    heard = signals_of(board, signal)
    board.add_event_listener(callback=heard.append)
    ending = ", using polling mode only." if calls_back else "."
    assert capsys.readouterr().out == f"Warning: No digital pin configured{ending}\n"
    board.start_update(1)
    qtbot.waitUntil(lambda: bool(heard))
    assert heard == ["analogChanged", signal] + [None] * calls_back

    with pytest.raises(RuntimeError) as refusal:
        Board(channel=2)
    in_use = "ADS1115 addr 0x48 channel 2 already in use"
    assert str(refusal.value) == f"{prefix} sensor init failed: {in_use}"
    assert str(refusal.value.__cause__) == in_use
    assert claims == {(0x48, 2)}


def test_help_texts():
    assert Gas.__doc__ == (
        "\n    MQ-series gas sensor supporting:"
        "\n    - Digital mode: GPIO pin for threshold detection"
        "\n    - Analog mode: ADS1115 ADC for voltage readings"
        "\n    - Both modes can be used simultaneously if both digital_pin and analog channel are"
        " configured.\n\n    Provides PyQt signals for gas detection updates.\n    "
    )
    assert Thermistor.is_temp_in_range.__doc__ == (
        "Check if temperature is in range based on digital or analog threshold."
    )
    assert Flame.is_temp_in_range.__doc__ == "Alias for is_flame_detected."
    assert Gas.is_limit_reached.__doc__ == "Alias for is_gas_detected."
    assert Gas.close.__doc__ is None
    assert Thermistor.start_update.__doc__ == (
        "\n        Start periodic updates.\n\n        Args:"
        "\n            interval_ms (int, optional): New update interval in milliseconds."
        "\n                If None, use the previously set interval.\n        "
    )


@pytest.mark.parametrize(
    "wiring, claimed, mode, value",
    [
        ({}, set(), "No mode configured", None),
        (dict(digital_pin="17"), set(), "Digital (GPIO 17)", 0),
        (dict(channel=2, analog_enabled=False), set(), "No mode configured", None),
        (dict(channel=2), {(0x48, 2)}, "Analog (ADS1115 @ 0x48, Ch2)", 1.235),
        (dict(channel=2, gain=4), {(0x48, 2)}, "Analog (ADS1115 @ 0x48, Ch2)", 1.024),
        (dict(analog_enabled=True), {(0x48, 1)}, "Analog (ADS1115 @ 0x48, Ch1)", 0.5),
        (dict(analog_enabled=1, i2c_address=75), {(75, 0)}, "Analog (ADS1115 @ 0x4B, Ch0)", 3.0),
        (
            dict(digital_pin=17, channel=1),
            {(0x48, 1)},
            "Digital (GPIO 17) + Analog (ADS1115 @ 0x48, Ch1)",
            0,
        ),
    ],
)
def test_ways_to_wire_a_board(wiring, claimed, mode, value, capsys):
    Ads1115(volts=[0, 0.5, 1.23456, 0])
    Ads1115(0x4B, volts=[3, 0, 0, 0])
    Manager.claim_ads_channel(0x48, 0)
    board = Flame(**wiring)
    assert (claims - {(0x48, 0)}, board.mode_info, board.value) == (claimed, mode, value)
    shown = [(f"0x{address:X}", channel) for address, channel in claimed] or [(None, None)]
    assert [(board.detected_address, board.detected_channel)] == shown
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize(
    "arguments, error, text",
    [
        (dict(digital_pin=99, channel=0), RuntimeError, "init failed: The channel sent is invalid"),
        (dict(channel=0, gain=3), RuntimeError, "init failed: Invalid ADS1115 gain"),
        (dict(channel=0, i2c_address=0x49), RuntimeError, "init failed: No ADS1115 at 0x49"),
        (dict(channel=0, threshold="abc"), ValueError, "^Threshold must be .* None, got abc$"),
        (dict(channel=0, i2c_address=None), TypeError, "^int"),
    ],
)
def test_a_refused_board_claims_nothing(arguments, error, text):
    Ads1115()
    with pytest.raises(error, match=text):
        Flame(**arguments)
    assert claims == set()


def test_with_no_channel_free_the_automatic_pick_names_the_first():
    Ads1115()
    boards = [Flame(analog_enabled=True) for _ in range(4)]
    with pytest.raises(RuntimeError, match="0x48 channel 0 already in use"):
        Flame(analog_enabled=True)
    assert claims == {(0x48, board.ch) for board in boards} and len(claims) == 4


@pytest.mark.parametrize("error", [RuntimeError("no lock"), KeyboardInterrupt("no lock")])
def test_a_picked_channel_is_given_back_when_its_lock_cannot_be_had(error, monkeypatch):
    Ads1115()
    Manager.claim_ads_channel(0x48, 0)
    monkeypatch.setattr(Manager, "get_addr_lock", raising(error))
    monkeypatch.setattr(Manager, "ensure_ads_present", raising(AssertionError("fell back")))
    with pytest.raises(type(error), match="no lock"):
        Flame(analog_enabled=True)
    assert claims == {(0x48, 0)}


@pytest.mark.parametrize(
    "setting, idle, active",
    [(True, 1, 0), (1, 0, 0), (False, 1, 1), (0, 0, 1), (None, 1, 0), ("auto", 0, 1)],
)
def test_polarity_is_named_or_found_from_the_idle_level(setting, idle, active, pauses, monkeypatch):
    monkeypatch.setattr("time.time", lambda: 0)  # a wall clock that stands still changes nothing
    pin(17).drive(idle)
    board = Flame(17, setting)
    assert pin(17).pull == "up" and pauses == []
    assert board.read_digital_value == (idle == active)
    assert set(pauses) == ({0.002} if setting in (None, "auto") else set())
    pauses.clear()
    pin(17).drive(active)
    assert (board.read_digital_value, board.is_flame_detected, pauses) == (1, True, [])


def test_the_threshold_decides_only_where_there_is_no_pin():
    Ads1115(volts=[1.4996, 3, 0, 0])
    board = Flame(channel=0)
    for threshold, detects in [(None, False), (" 1.5 ", True), (1.501, False), ("nan", False)]:
        board.set_threshold(threshold)
        assert board.is_flame_detected is detects
    board.set_threshold(2)
    for refused, error in [([1], ValueError), (10**400, OverflowError)]:
        with pytest.raises(error):
            board.set_threshold(refused)
    assert repr(board.threshold) == repr(board.get_threshold()) == "2.0"
    assert Flame(17, channel=1, threshold=1).is_flame_detected is False


def test_a_failed_read_prints_its_line_and_leaves_the_lock_free(capsys):
    converter = Ads1115(volts=[raising(OSError("no answer")), 0, 0, 0])
    board, digital = Flame(channel=0, threshold=0), Flame(17, channel=1)
    GPIO.cleanup(17)
    assert (board.value, board.is_flame_detected, digital.value) == (None, False, None)
    assert capsys.readouterr().out.splitlines() == [
        "Voltage read error: no answer",
        "Voltage read error: no answer",
        "Digital read error: You must setup() the GPIO channel first",
    ]
    converter.volts[0] = raising(KeyboardInterrupt)
    with pytest.raises(KeyboardInterrupt):
        board.value
    assert not Manager.get_addr_lock(0x48).locked()


def test_a_tick_reports_what_changed_in_a_fixed_order(capsys):
    converter = Ads1115(volts=[1.2341, 0, 0, 0])
    board = Flame(17, channel=0)
    heard = signals_of(board)
    board.add_event_listener(callback=heard.append)
    board.remove_event_listener()

    def tick():
        heard.clear()
        board._update_event()
        return heard

    assert tick() == ["digitalChanged", "analogChanged", "flameUpdated", None]
    converter.volts[0] = 1.2344
    assert tick() == []
    pin(17).drive(0)
    assert tick() == ["digitalChanged", "flameUpdated", None]
    i2c.detach(0x48)
    board.add_event_listener(callback=raising(ValueError("oops")))
    assert tick() == ["analogChanged", "flameUpdated"]
    assert capsys.readouterr().out.endswith("\nPolling callback error: oops\n")
    assert tick() == []


def test_an_error_in_a_tick_does_not_end_the_polling(qtbot, capsys):
    readings = itertools.chain([raising(OSError("broken"))], itertools.repeat(lambda: 1))

    class Flaky(Flame):
        read_digital_value = property(lambda self: next(readings)())

    board = Flaky(17)
    with qtbot.waitSignal(board.flameUpdated):
        board.start_update(1)
    assert "OSError: broken" in capsys.readouterr().err


@pytest.mark.parametrize("Board, starts", [(Flame, True), (Gas, True), (Thermistor, False)])
def test_the_period(Board, starts):
    board = Board()
    timer = board._update_timer
    board.set_update_time("250")
    assert timer.isActive() is starts
    board.start_update()
    board.start_update(99.9)
    assert timer.interval() == 250
    with pytest.raises(TypeError):
        board.start_update("5")
    board.stop_update()
    board.start_update()
    assert timer.interval() == 99
    board.set_update_time(1000)
    assert (timer.isActive(), timer.interval()) == (True, 1000)


@pytest.mark.parametrize("edge, levels", [(" Rising\n", [1]), ("FALLING", [0]), ("", [0, 1])])
def test_a_listener_hears_its_edges_and_replaces_the_last(edge, levels):
    board, heard = Gas(17), []
    board.add_event_listener(callback=heard.append)
    board.add_event_listener(edge, 50, lambda channel: heard.append(pin(channel).level))
    assert pin(17).detection.bounce_ms == 50
    for level in (0, 1):
        pin(17).drive(level)
        clock.skip(0.051)  # the next edge comes after the bounce time
    board.remove_event_listener()
    for level in (0, 1):
        pin(17).drive(level)
    assert heard == levels


@pytest.mark.parametrize("Board", [Flame, Gas])
def test_a_refused_edge_detection_is_told_only_if_a_callback_is_lost(Board, capsys):
    board = Board(17)
    board.add_event_listener()
    board.add_event_listener(bounce_time=0)
    assert not board._event_registered and capsys.readouterr().out == ""
    board.add_event_listener(bounce_time=0, callback=print)
    warning = "Warning: Edge detection failed: Bouncetime must be greater than 0\n"
    assert capsys.readouterr().out == warning


def test_a_dropped_board_frees_everything_and_stops_ticking():
    Ads1115()
    board = Flame(17, channel=0)
    board.add_event_listener(callback=print)
    board.start_update(1)
    timer = board._update_timer
    del board
    assert (claims, pin(17).direction, pin(17).detection) == (set(), None, None)
    assert not timer.isActive()


def test_a_board_goes_with_its_qt_parent():
    Ads1115()
    parent = QObject()
    Flame(17, channel=0, parent=parent).start_update()
    assert claims == {(0x48, 0)}
    del parent
    assert (claims, pin(17).direction) == (set(), None)


def test_the_destructor_leaves_a_pin_that_is_another_boards():
    Ads1115()
    board = Flame(17, channel=0)
    board.close()
    board = Flame(17, channel=0)
    with pytest.raises(RuntimeError):
        Flame(17, channel=0)
    assert (board.read_digital_value, claims) == (0, {(0x48, 0)})


def test_a_failed_cleanup_frees_the_channel_and_is_tried_again_when_dropped(monkeypatch):
    Ads1115()
    board = Flame(17, channel=0)
    with monkeypatch.context() as patch:
        patch.setattr(GPIO, "cleanup", lambda pins: 1 / 0)
        with pytest.raises(ZeroDivisionError):
            board.cleanup()
    assert (claims, pin(17).direction) == (set(), "in")
    del board
    assert pin(17).direction is None


def boards_on_each_channel():
    boards = [Flame(channel=0), Gas(channel=1), Gas(analog_enabled=True), Thermistor(channel=3)]
    return [lambda board=board: board.value for board in boards]


def a_board_beside_the_other_users_of_the_converter():
    stick = Joystick(x_channel=2, y_channel=3, button_pin=None, auto_calibrate=False)
    board = Flame(channel=0)
    analog = AnalogBoard()  # which picks channel 1
    reads = [stick.read_raw_x_voltage, stick.read_raw_y_voltage, analog.read_value]
    return reads + [lambda: board.value]


@pytest.mark.parametrize(
    "create", [boards_on_each_channel, a_board_beside_the_other_users_of_the_converter]
)
def test_reads_from_several_threads_never_overlap_on_one_converter(create):
    converting = threading.Lock()

    def slow_conversion():
        assert converting.acquire(blocking=False), "two conversions at once"
        time.sleep(0.001)
        converting.release()
        return 1.0

    Ads1115(volts=[slow_conversion] * 4)
    reads = create()
    with ThreadPoolExecutor(4) as threads:
        assert set(threads.map(lambda read: read(), reads * 25)) == {1.0}


def test_the_process_exits_cleanly_while_a_board_polls_and_threads_read_it():
    assert_exits_cleanly(
        """
        import threading, time
        from LiveKy026Sensor import LiveKy026Sensor
        from PyQt5.QtCore import QCoreApplication
        from sim.parts.ads1115 import Ads1115
        """,
        """
        app = QCoreApplication([])
        Ads1115(volts=[lambda: time.sleep(0.0002) or 1.0, 0, 0, 0])
        board = LiveKy026Sensor(17, channel=0)
        def read():
            while True:
                board.read_analog_voltage
        for _ in range(2):
            threading.Thread(target=read, daemon=True).start()
        board.flameUpdated.connect(app.quit)
        board.start_update(0)
        app.exec_()
        """,
    )
