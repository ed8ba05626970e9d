import math

import pytest
from LiveKy039Sensor import LiveKy039Sensor
from sim.parts.ads1115 import FULL_SCALE_COUNTS, FULL_SCALE_VOLTS, Ads1115


class Finger:
    """A sensor whose signal and clock the test sets."""

    def __init__(self, monkeypatch):
        self._converter = Ads1115()
        self._now = 0
        monkeypatch.setattr("time.time", lambda: 1_700_000_000 + (self._now + 0.5) / 1000)
        self.sensor = LiveKy039Sensor(1)

    def sample(self, milliseconds, counts):
        self._now = milliseconds
        self._converter.volts[1] = counts / FULL_SCALE_COUNTS * FULL_SCALE_VOLTS[1]
        return self.sensor.read_heartbeat()

    def beat(self, milliseconds):
        self.sample(milliseconds - 10, 500)
        rate = self.sample(milliseconds, 1000)
        self.sample(milliseconds + 10, 500)
        return rate


@pytest.fixture
def finger(monkeypatch):
    return Finger(monkeypatch)


def test_the_rate_is_known_from_the_second_beat_and_follows_the_last_ten(finger):
    assert [finger.beat(time) for time in (1000, 1800, 2500)] == [-1, 75.0, 75.9493670886076]
    assert finger.sensor.rate == [800] * 9 + [700]
    assert [finger.beat(2500 + 600 * count) for count in range(1, 11)][-2:] == [60000 / 610, 100.0]


def levels(sensor):
    """As the host reads them: counts stay whole until a pulse's end halves them."""
    return repr((sensor.amp, sensor.thresh, sensor.P, sensor.T))


def test_the_threshold_moves_to_the_middle_of_the_last_pulse(finger):
    assert levels(finger.sensor) == "(100, 525, 512, 512)"
    finger.sample(990, 500)
    finger.sample(1000, 1000)
    assert levels(finger.sensor) == "(100, 525, 1000, 500)"
    finger.sample(1010, 500)
    assert levels(finger.sensor) == "(500, 750.0, 750.0, 750.0)"
    finger.sample(2000, 1000)
    assert levels(finger.sensor) == "(500, 750.0, 1000, 750.0)"
    finger.sensor.P = 2**70  # beyond a 64-bit count, yet whole
    finger.sample(2010, 1000)
    assert levels(finger.sensor) == f"(500, 750.0, {2**70}, 750.0)"


@pytest.mark.parametrize("last_interval, too_soon", [(600, 360), (300, 250)])
def test_a_crest_too_soon_is_no_beat(finger, last_interval, too_soon):
    finger.sensor.IBI = last_interval
    finger.sample(too_soon, 1000)
    assert finger.sensor.Pulse is False
    finger.sample(too_soon + 1, 1000)
    assert finger.sensor.Pulse is True


def test_silence_starts_the_search_over_and_keeps_the_last_rate(finger):
    finger.beat(1000)
    finger.beat(1800)
    assert finger.sample(4400, 500) == 75.0
    assert (finger.sensor.thresh, finger.sensor.lastBeatTime) == (512, 4400)
    assert levels(finger.sensor) == "(500, 512, 512, 512)"
    assert [finger.beat(time) for time in (5000, 5500)] == [75.0, 120.0]


def test_a_wave_with_a_second_crest_gives_the_rate_of_the_first(finger):
    for time in range(0, 12_000, 10):
        phase = (time + 150) % 750
        wave = math.exp(-(((phase - 100) / 50) ** 2)) + 0.7 * math.exp(-(((phase - 350) / 50) ** 2))
        rate = finger.sample(time, 400 + 500 * wave)
    assert rate == 80.0
