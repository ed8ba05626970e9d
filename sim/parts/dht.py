"""The DHT11 and DHT22 temperature and humidity sensors."""

import time

from sim import pins

FOR_EVER = float("inf")


def pulses_of(frame, zero_us=26, one_us=70):
    """A sensor's answer to the start signal, as (level, microseconds)."""
    pulses = [(1, 30), (0, 80), (1, 80)]
    for byte in frame:
        for bit in f"{byte:08b}":
            pulses += [(0, 50), (1, one_us if bit == "1" else zero_us)]
    return pulses + [(0, 50)]


class _Dht:
    """Answers each start signal with a frame of its `celsius` and `humidity`.

    Each level is timed from the poll that first sees it, so a reader that is held up misses none.
    The clock is `time.monotonic_ns`.
    """

    def __init__(self, pin, celsius=21.5, humidity=45.0):
        self.celsius = celsius
        self.humidity = humidity
        self.silent = False
        self.bad_checksum = False
        self.pulses = None  # to send in place of its own
        self.requests = 0
        self._held_low = False
        self._ahead = iter(())
        self._level, self._until = 1, FOR_EVER
        pins.pin(pin).watch(self._notice)
        pins.pin(pin).source = self._poll

    def frame(self):
        data = self._data()
        return [*data, (sum(data) + self.bad_checksum) % 256]

    def _notice(self, pin):
        released = self._held_low and pin.direction == "in"
        self._held_low = pin.direction == "out" and pin.level == 0
        if released:
            self.requests += 1
            self._ahead = iter(() if self.silent else self.pulses or pulses_of(self.frame()))
            self._until = -FOR_EVER

    def _poll(self):
        now = time.monotonic_ns()
        if now >= self._until:
            self._level, microseconds = next(self._ahead, (1, FOR_EVER))
            self._until = now + microseconds * 1000
        return self._level


class Dht11(_Dht):
    def _data(self):
        degrees, tenths = divmod(round(abs(self.celsius) * 10), 10)
        frost = 0x80 if self.celsius < 0 else 0
        return [*divmod(round(self.humidity * 10), 10), degrees, frost | tenths]


class Dht22(_Dht):
    def _data(self):
        frost = 0x8000 if self.celsius < 0 else 0
        temperature = frost | round(abs(self.celsius) * 10)
        return [*divmod(round(self.humidity * 10), 256), *divmod(temperature, 256)]
