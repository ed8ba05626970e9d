import threading
import time
from types import SimpleNamespace

import LiveKy015Sensor as module
import pytest
from LiveKy015Sensor import DHTReader, LiveKy015Sensor as Sensor
from PyQt5 import sip
from PyQt5.QtCore import QMetaObject, QObject, Qt, qInstallMessageHandler
from RPi import GPIO
from sim.parts.dht import Dht11, Dht22
from sim.pins import in_use
from support import assert_exits_cleanly, raising, received, run_host, wait_until

NEVER = 2**70  # an interval that leaves the polls to the test
CROSSINGS = ["tempRise", "tempFall", "humidityRise", "humidityFall"]


@pytest.fixture(autouse=True)
def qt_does_not_warn(qapp, paced_line):
    warnings = []
    before = qInstallMessageHandler(lambda kind, context, text: warnings.append(text))
    yield
    qInstallMessageHandler(before)
    assert warnings == []


def start(sensor):
    sensor.start_polling()
    wait_until(lambda: sensor._worker.loopLevel() == 1)
    sensor._worker._sensor._min_read_interval = 0
    return sensor


@pytest.fixture
def part():
    return Dht22(4)


@pytest.fixture
def sensor(part):
    polling = start(Sensor("dht22", 4, interval_ms=NEVER))
    yield polling
    polling.stop_polling()


@pytest.fixture
def poll(sensor, part):
    def poll_with(**state):
        vars(part).update(state)
        sensor._worker._on_poll_timeout()

    return poll_with


@pytest.mark.parametrize(
    "arguments, named, error",
    [
        (("DHT22", 4, 3000), {}, TypeError),
        ((4, "DHT22"), {}, TypeError),
        (("DHT22", "4"), {}, TypeError),
        (("DHT22", 4), {"log_level": "INFO"}, TypeError),
        ((" DHT22", 4), {}, ValueError),
        (("", 4), {}, ValueError),
    ],
)
def test_refused_arguments(arguments, named, error):
    parent = QObject()
    pytest.raises(error, Sensor, *arguments, **named, parent=parent)
    assert parent.children() == []


def test_an_idle_sensor_touches_nothing_and_keeps_its_settings(log):
    sensor = Sensor("DHT22", 4, interval_ms=2500.7, max_silence_ms=-100)
    assert (sensor._worker._interval_ms, sensor._worker._max_silence_ms) == (2500, 0)
    sensor.set_interval_ms(500)
    sensor.stop_polling()
    assert sensor._worker._interval_ms == 2000
    assert (sensor.read_value(), sensor.read_humidity(), sensor.get_last_humidity()) == (None,) * 3
    assert log() == ["DEBUG Temperature read returned None", "DEBUG Humidity read returned None"]
    assert in_use() == []


def test_ticks_poll_on_the_creating_thread_and_can_be_retimed(qtbot, log):
    Dht11(4, celsius=-5.3, humidity=30)
    sensor, seen = start(Sensor("DHT11", 4, interval_ms=NEVER)), []
    sensor.newData.connect(
        lambda data: seen.append((data, sensor.get_last_temperature_c(), threading.get_ident()))
    )
    before = time.time()
    sensor.start_polling(500)
    qtbot.waitUntil(lambda: bool(seen), timeout=60_000)
    sensor.stop_polling()

    [(data, cached, thread)] = seen
    assert list(data.items())[:2] == [("temperature_c", -5.3), ("humidity", 30.0)]
    assert before + 1.99 < data["timestamp_ms"] / 1000 <= time.time()
    assert (cached, thread) == (-5.3, threading.get_ident())
    assert (sensor._worker.isRunning(), in_use()) == (False, [])
    assert [line for line in log() if line.startswith("INFO")] == [
        "INFO DHT sensor initialized on GPIO4",
        f"INFO Polling started with {NEVER}ms interval",
        "INFO Poll interval changed to 2000ms",
        "INFO Stopping DHT worker thread...",
    ]


def test_only_a_change_from_what_was_last_announced_is_announced(sensor, poll):
    announced = received(sensor.newData)
    for celsius, humidity in [(23.3, 45), (23.4, 45), (23.5, 45), (23.5, 45.4), (23.5, 45.5)]:
        poll(celsius=celsius, humidity=humidity)
    sensor.stop_polling()
    start(sensor)
    poll()
    pairs = [(data["temperature_c"], data["humidity"]) for data in announced]
    assert pairs == [(23.3, 45), (23.5, 45), (23.5, 45.5)]


def test_the_heartbeat_needs_silence_and_a_good_read(sensor, poll, log):
    announced = received(sensor.newData)
    sensor.set_heartbeat_ms(NEVER)
    poll()
    poll()
    sensor.set_heartbeat_ms(1)
    wait_until(lambda: sensor._worker._since_emit.hasExpired(1))
    poll(silent=True)
    assert (len(announced), log()[-1]) == (1, "DEBUG Both temperature and humidity read failed")
    poll(silent=False)
    assert len(announced) == 2


@pytest.mark.parametrize(
    "unit, value, word",
    [("c", 21.5, "C"), ("f", 70.7, "F"), ("K", 294.65, "K"), ("", 21.5, "C"), (" f", 21.5, " F")],
)
def test_a_read_converts_and_caches_celsius(sensor, log, unit, value, word):
    assert sensor.read_value(unit) == value
    assert log()[-1] == f"INFO Temperature: {value} {word}"
    assert (sensor.get_last_temperature_c(), sensor.get_last_humidity()) == (21.5, None)


def test_a_humidity_read_and_a_partial_payload_leave_the_other_value_alone(sensor, log):
    assert (sensor.read_humidity(), log()[-1]) == (45.0, "INFO Humidity: 45.0 %RH")
    assert sensor.get_last_temperature_c() is None
    sensor.newData.emit({"temperature_c": 2.675, "humidity": None})
    assert (sensor.get_last_temperature_c(), sensor.get_last_humidity()) == (2.67, 45.0)


def test_errors_are_logged_and_signalled(sensor, poll, log):
    errors = received(sensor.error)
    sensor._worker._sensor.read = raising(OSError("boom"))
    log()
    assert (sensor.read_value(), sensor.read_humidity(), poll()) == (None, None, None)
    sensor.stop_polling()
    poll()
    assert errors == [
        "read_value error: boom",
        "read_humidity error: boom",
        "boom",
        "DHT sensor is not running",
    ]
    assert log()[:3] == [
        f"ERROR {step} error: boom +trace" for step in ["read_value", "read_humidity", "Poll"]
    ]


def test_a_failed_start_is_signalled_and_can_be_tried_again(qtbot, part, log, monkeypatch):
    sensor = Sensor("DHT22", 4, interval_ms=NEVER)
    errors = received(sensor.error)
    monkeypatch.setattr(DHTReader, "_initialized", False)
    with monkeypatch.context() as patch:
        patch.setattr(GPIO, "setmode", raising(ValueError("taken")))
        sensor.start_polling()
        sensor._worker.wait()
    qtbot.waitUntil(lambda: errors == ["Failed to initialize DHT sensor: taken"])
    assert log() == ["ERROR Sensor init failed: taken +trace"]
    assert start(sensor).read_value() == 21.5
    sensor.stop_polling()


def test_a_stop_that_overtakes_the_start_leaves_nothing_behind(monkeypatch):
    sensor, stopped, released = Sensor("DHT22", 4), threading.Event(), []

    def slow_reader(*arguments):
        stopped.wait()
        return SimpleNamespace(exit=lambda: released.append(True))

    monkeypatch.setattr(module, "DHTReader", slow_reader)
    sensor.start_polling()
    sensor._worker.stop()
    stopped.set()
    assert sensor._worker.wait(60_000)
    assert (released, sensor._worker._sensor, sensor._worker._poll_timer) == ([True], None, None)


@pytest.mark.parametrize(
    "signal, rule, quantity, readings, firing",
    [
        ("tempRise", (25, " Above "), "celsius", [24.9, 25, 25.3, 24.9, 25, 24.8, 26], [25, 26]),
        ("tempRise", (77, "rise", "f"), "celsius", [24.9, 25], [25]),
        ("tempFall", (20, "down", "F "), "celsius", [20, 20.1, 19, 20.2, 18], [20, 18]),
        ("tempFall", (300, "falling", "K"), "celsius", [26.9, 26.8], [26.8]),
        ("humidityRise", (60, "up"), "humidity", [60, 59.6, 61, 59.5, 62], [60, 62]),
        ("humidityFall", (40, "below"), "humidity", [41, 40, 40.4, 39, 40.5, 38], [40, 38]),
    ],
)
def test_a_rule_fires_once_for_each_crossing(sensor, poll, signal, rule, quantity, readings, firing):
    events = {name: received(getattr(sensor, name)) for name in CROSSINGS}
    (sensor.temp_event if quantity == "celsius" else sensor.humidity_event)(*rule)
    for reading in readings:
        poll(**{quantity: reading})
    key = "temperature_c" if quantity == "celsius" else "humidity"
    assert [event[key] for event in events.pop(signal)] == firing
    assert not any(events.values())


def test_rules_wait_for_a_first_reading_and_then_use_the_last_known(sensor, poll):
    warm, damp = received(sensor.tempRise), received(sensor.humidityRise)
    sensor._worker.add_rule(module._ThresholdRule("other", 0, 0))
    sensor.temp_event(-300, "up")
    poll(silent=True)
    assert warm == []
    poll(silent=False)
    sensor.temp_event(70, "rising", "F")
    sensor.humidity_event(1.234, "rising")
    poll(silent=True)
    now = ("timestamp_ms", damp[0]["timestamp_ms"])
    assert [list(event.items()) for event in warm[1:] + damp] == [
        [("temperature_c", 21.5), ("threshold", (70 - 32) * 5 / 9), ("hysteresis", 0.3), now],
        [("humidity", 45.0), ("threshold", 1.234), ("hysteresis", 1.0), now],
    ]


def test_a_receiver_may_add_and_clear_rules(sensor, poll):
    damp = received(sensor.humidityRise)
    sensor.tempRise.connect(lambda: [sensor.humidity_event(limit, "up") for limit in (1, 2)])
    sensor.humidityRise.connect(lambda: sensor.clear_thresholds())
    sensor.temp_event(0, "up")
    poll()
    assert ([event["threshold"] for event in damp], sensor._worker._rules) == ([1], [])


def test_a_refused_rule_is_not_added(sensor):
    with pytest.raises(ValueError, match='^direction must be "rising" or "falling"$'):
        sensor.humidity_event(50, "up now")
    pytest.raises(TypeError, sensor.temp_event, "25", "up")
    pytest.raises(TypeError, sensor.temp_event, 25, "up", None)
    assert sensor._worker._rules == []


@pytest.mark.parametrize("ending", ["dropped", "parent deleted", "dropped by its receiver"])
def test_destroying_a_polling_sensor_ends_its_thread(qapp, part, log, ending):
    parent = QObject() if ending == "parent deleted" else None
    held = [start(Sensor("DHT22", 4, interval_ms=NEVER, parent=parent))]
    worker = held[0]._worker
    assert held[0].read_value() == 21.5
    QMetaObject.invokeMethod(worker, "_on_poll_timeout", Qt.QueuedConnection)  # a tick on its way
    if ending == "dropped":
        held.clear()
    elif ending == "parent deleted":
        sip.delete(parent)
    else:
        held[0].newData.connect(lambda: held.clear())
        worker._on_poll_timeout()
    assert (worker.isRunning(), in_use()) == (False, [])
    qapp.processEvents()
    assert log()[-1] == "INFO Stopping DHT worker thread..."


def test_the_first_sensor_configures_the_root_logger():
    finished = run_host(
        """
        import logging
        from LiveKy015Sensor import DHTReader, LiveKy015Sensor
        DHTReader(4).read()
        assert not logging.getLogger().handlers
        LiveKy015Sensor("DHT22", 4, log_level=logging.DEBUG)
        LiveKy015Sensor("DHT22", 4, log_level=logging.ERROR).read_value()
        """
    )
    assert finished.stderr.endswith(" - DEBUG - Temperature read returned None\n")


def test_the_process_may_end_while_sensors_poll_or_start():
    assert_exits_cleanly(
        """
        import logging, time
        from LiveKy015Sensor import LiveKy015Sensor
        from PyQt5.QtCore import QCoreApplication
        """,
        """
        app = QCoreApplication([])
        sensors = [
            LiveKy015Sensor("DHT22", pin, log_level=logging.WARNING, parent=parent)
            for pin, parent in [(4, None), (5, app), (6, None), (7, None)]
        ]
        for sensor in sensors[:2]:
            sensor._worker._interval_ms = 1
            sensor.start_polling()
            while sensor._worker._poll_timer is None:
                time.sleep(0.001)
        sensors[2].start_polling()
        sensors.pop().start_polling()
        """,
    )


def test_the_process_may_end_in_the_middle_of_polls_and_reads():
    assert_exits_cleanly(
        """
        import logging, random, threading, time
        from LiveKy015Sensor import LiveKy015Sensor
        from PyQt5.QtCore import QCoreApplication, QTimer
        from sim.parts.dht import Dht22
        """,
        """
        time.sleep = lambda seconds, sleep=time.sleep: sleep(min(seconds, 0.002))
        app = QCoreApplication([])
        sensors = []
        for pin, parent in [(4, None), (5, app)]:
            Dht22(pin)
            sensor = LiveKy015Sensor("DHT22", pin, log_level=logging.ERROR, parent=parent)
            sensor._worker._interval_ms = 1
            sensor.start_polling()
            sensors.append(sensor)

        def read_on_another_thread():
            while True:
                sensors[0].read_value()
                sensors[1].read_humidity()

        threading.Thread(target=read_on_another_thread, daemon=True).start()
        QTimer.singleShot(random.randint(0, 20), app.quit)
        app.exec_()
        """,
    )
