import functools
import itertools
import operator
import sys
import threading

import pytest
from LiveKy015Sensor import DHTReader
from RPi import GPIO
from sim import gpio_layer
from sim.parts.dht import FOR_EVER, Dht11, Dht22, pulses_of
from sim.pins import in_use, pin
from support import no_numbering_mode, raising, wait_until

NOTHING = (None, None)


def sending(*data, **widths):
    return pulses_of([*data, sum(data) % 256], **widths)


def test_the_start_signal_and_the_log_of_a_good_read(paced_line, pauses, log):
    Dht11(4, celsius=24, humidity=52)
    seen = []
    pin(4).watch(lambda wire: seen.append((sum(pauses), wire.direction, wire.latch, wire.pull)))
    assert DHTReader(4.9, DHTReader.DHT11).read() == (52.0, 24.0)
    assert seen[1:] == [(0, "out", 1, None), (0.5, "out", 0, None), (0.52, "in", 0, "up")]
    assert log() == [
        "DEBUG Raw bytes: [52, 0, 24, 0, 76]",
        "DEBUG Successful read: T=24.0°C, H=52.0%",
    ]


@pytest.mark.parametrize(
    "sensor_type, data, pair",
    [
        (11, (40, 5, 23, 7), (40.5, 23.7)),
        (11, (30, 0, 133, 3), (30.0, -5.3)),
        (11, (30, 0, 5, 131), (30.0, -5.3)),
        (11, (30, 0, 133, 131), (30.0, -5.3)),
        (11, (100, 0, 60, 0), (100.0, 60.0)),
        (11, (0, 0, 20, 128), (0.0, -20.0)),
        (22, (2, 140, 1, 95), (65.2, 35.1)),
        (22, (2, 140, 128, 101), (65.2, -10.1)),
        (22, (3, 232, 3, 32), (100.0, 80.0)),
        (22, (0, 0, 129, 144), (0.0, -40.0)),
        (5, (2, 140, 0, 200), (65.2, 20.0)),
        (2**70, (2, 140, 0, 200), (65.2, 20.0)),
    ],
)
def test_decoding(paced_line, sensor_type, data, pair):
    Dht22(4).pulses = sending(*data, zero_us=40, one_us=41)
    assert DHTReader(4, sensor_type).read() == pair


GOOD = sending(2, 140, 1, 95)


@pytest.mark.parametrize(
    "sensor_type, pulses, line",
    [
        (22, [(1, FOR_EVER)], "DEBUG Timeout waiting for sensor response (initial HIGH)"),
        (22, [(0, FOR_EVER)], "DEBUG Timeout waiting for sensor response (LOW)"),
        (22, GOOD[:2], "DEBUG Timeout waiting for sensor response (HIGH)"),
        (22, GOOD[:7] + [(0, FOR_EVER)], "DEBUG Timeout on bit 2 (LOW period)"),
        (22, GOOD[:-1], "DEBUG Timeout on bit 39 (HIGH period)"),
        (22, sending(3, 233, 3, 33), "WARNING Invalid humidity reading: 100.1%"),
        (22, sending(0, 0, 3, 33), "WARNING Invalid DHT22 temperature: 80.1°C"),
        (22, sending(0, 0, 129, 145), "WARNING Invalid DHT22 temperature: -40.1°C"),
        (11, sending(0, 0, 60, 1), "WARNING Invalid DHT11 temperature: 60.1°C"),
        (11, sending(0, 0, 20, 129), "WARNING Invalid DHT11 temperature: -20.1°C"),
    ],
)
def test_a_bad_answer_gives_nothing_and_one_line(paced_line, log, sensor_type, pulses, line):
    Dht22(4).pulses = pulses
    assert DHTReader(4, sensor_type).read() == NOTHING
    assert [each for each in log() if "Raw bytes" not in each] == [line]


def test_a_bad_checksum_is_logged_with_the_bytes(paced_line, log):
    Dht22(4, celsius=-10.1, humidity=65.2).bad_checksum = True
    assert DHTReader(4).read() == NOTHING
    assert log()[1:] == [
        "WARNING Checksum mismatch: calculated=115, received=116",
        "WARNING Bytes: [2, 140, 128, 101, 116]",
    ]


def test_the_cache_serves_only_a_good_read_of_the_last_two_seconds(paced_line, monkeypatch):
    part, reader = Dht22(4, humidity=40), DHTReader(4)
    for now, celsius, expected, requests in [
        (100, None, None, 1),
        (100, 20, 20, 2),
        (101.999, 21, 20, 2),
        (102, 21, 21, 3),
        (104, None, None, 4),
        (104, 22, 22, 5),
        (50, 23, 23, 6),  # the clock was set back
    ]:
        monkeypatch.setattr("time.time", lambda: now)
        part.silent, part.celsius = celsius is None, celsius
        assert (reader.temperature, part.requests) == (expected, requests)
    assert (reader.humidity, part.requests) == (40, 6)


def test_an_error_of_the_pin_is_logged_and_ctrl_c_is_not(paced_line, log, monkeypatch):
    Dht22(4)
    reader = DHTReader(4)
    with monkeypatch.context() as patch:
        patch.setattr(GPIO, "input", raising(OSError("unplugged")))
        assert reader.read() == NOTHING
        patch.setattr("time.sleep", raising(KeyboardInterrupt()))
        pytest.raises(KeyboardInterrupt, reader.read)
    assert log() == ["ERROR DHT read exception: unplugged +trace"]
    assert reader.read() == (45.0, 21.5)
    reader.exit()
    assert in_use() == []
    DHTReader(99).exit()


def test_the_first_reader_that_succeeds_sets_up_the_gpio_layer(monkeypatch):
    monkeypatch.setattr(DHTReader, "_initialized", False)
    no_numbering_mode()
    GPIO.setmode(GPIO.BOARD)
    pytest.raises(ValueError, DHTReader, 4)
    with pytest.warns(RuntimeWarning, match="nothing to clean up"):  # no pin was set up
        GPIO.cleanup()
    DHTReader(4)
    assert (GPIO.getmode(), gpio_layer.warnings_enabled()) == (GPIO.BCM, False)
    GPIO.cleanup()
    DHTReader(5)
    assert GPIO.getmode() is None


def test_other_threads_wait_for_a_read_in_progress(paced_line, monkeypatch):
    part, reader, pairs = Dht22(4), DHTReader(4), []
    reader._min_read_interval = 1000
    others = [
        threading.Thread(target=lambda: pairs.append(reader.read())),
        threading.Thread(target=reader.exit),
    ]

    def intrude(seconds):
        for thread in others:
            if thread.ident is None:
                thread.start()
                thread.join(0.05)

    monkeypatch.setattr("time.sleep", intrude)
    pairs.append(reader.read())
    for thread in others:
        thread.join()
    assert (pairs, part.requests, in_use()) == ([(45.0, 21.5)] * 2, 1, [])


def test_a_signal_handler_may_release_the_pin_in_the_middle_of_a_read(monkeypatch):
    reader = DHTReader(4)
    monkeypatch.setattr("time.sleep", lambda seconds: reader.exit())
    assert (reader.read(), in_use()) == (NOTHING, [])


def zero_frame():
    """What each poll sees of a frame of five zero bytes, a good one, with three polls a level."""
    levels = [1, 0, 1] + [0, 1] * 40
    return [level for level in levels for _ in range(3)] + [0]


@pytest.mark.parametrize(
    "levels, pair, polls",
    [(itertools.repeat(1), NOTHING, 10001), (zero_frame(), (0.0, 0.0), len(zero_frame()))],
    ids=["silent", "a whole frame"],
)
def test_no_other_thread_runs_while_the_line_is_polled(
    paced_line, monkeypatch, levels, pair, polls
):
    turns, turns_at_poll, done = [], [], threading.Event()

    def spin():
        while not done.is_set():
            turns.append(None)

    # Made of builtins: a function written in Python would hand over the GIL.
    looks = map(operator.not_, map(turns_at_poll.append, map(len, itertools.repeat(turns))))
    monkeypatch.setattr(GPIO, "input", functools.partial(next, map(operator.and_, levels, looks)))
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-5)
    threading.Thread(target=spin).start()
    try:
        wait_until(lambda: turns)
        assert DHTReader(4).read() == pair
    finally:
        done.set()
        sys.setswitchinterval(interval)
    assert (len(turns_at_poll), len(set(turns_at_poll))) == (polls, 1)


@pytest.mark.realtime
def test_a_frame_in_real_time(pauses):
    Dht11(4, celsius=-5.3, humidity=30)
    reader = DHTReader(4, 11)
    wait_until(lambda: reader.read() == (30.0, -5.3))  # a hold-up of 14 µs spoils a frame
