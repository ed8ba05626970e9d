"""Stands in for the converter's driver. Like its newer releases, it has no `P0` to `P3`."""

from sim import i2c


class ADS1115:
    def __init__(self, bus, gain=1, address=0x48):
        if address not in bus.scan():
            raise ValueError(f"No I2C device at address: {address:#x}")
        self.gain = gain
        self._address = address

    def read(self, pin):
        return i2c.part_at(self._address).counts(pin, self.gain)

    def read_volts(self, pin):
        return i2c.part_at(self._address).measure(pin, self.gain)
