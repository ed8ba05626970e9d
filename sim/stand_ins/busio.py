"""Stands in for the board layer's buses."""

import board
from sim import i2c


class I2C:
    def __init__(self, scl, sda):
        if (scl, sda) != (board.SCL, board.SDA):
            raise ValueError(f"No hardware I2C on (scl, sda) = ({scl}, {sda})")

    def writeto(self, address, data):
        i2c.part_at(address).receive(bytes(data))

    def scan(self):
        return list(filter(i2c.answers, range(0x80)))


class SPI:
    """The default bus. The drivers' stand-ins find their parts by the chip-select pin."""
