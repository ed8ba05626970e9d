"""Stands in for the HT16K33 driver, and refuses what the real one refuses."""

import sim.i2c
from sim.parts.ht16k33 import DIMMING, DISPLAY, MEMORY, OSCILLATOR


class Matrix8x8:
    def __init__(self, i2c, address=0x70, auto_write=True, brightness=1.0):
        if not sim.i2c.answers(address):
            raise ValueError(f"No I2C device at address: {address:#x}")
        self._bus, self._address = i2c, address
        self.auto_write = auto_write
        self.fill(0)
        self._send(OSCILLATOR | 1)
        self._send(DISPLAY | 1)
        self.brightness = brightness

    @property
    def brightness(self):
        return self._brightness

    @brightness.setter
    def brightness(self, level):
        if not 0.0 <= level <= 1.0:
            raise ValueError("Brightness must be a decimal number in the range: 0.0-1.0")
        self._brightness = level
        self._send(DIMMING | round(15 * level))

    def fill(self, colour):
        self._buffer = bytearray([0xFF if colour else 0] * 16)
        self._changed()

    def __setitem__(self, position, colour):
        x, y = position
        if x in range(8) and y in range(8):
            self._buffer[2 * y] = self._buffer[2 * y] & ~(1 << x) | bool(colour) << x
            self._changed()

    def show(self):
        self._send(MEMORY, *self._buffer)

    def _changed(self):
        if self.auto_write:
            self.show()

    def _send(self, *data):
        self._bus.writeto(self._address, bytes(data))
