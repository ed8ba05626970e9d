"""Stands in for the thermocouple converter's driver."""

import busio
import digitalio
from sim.parts import max31855


class MAX31855:
    def __init__(self, spi, cs):
        if not isinstance(spi, busio.SPI) or not isinstance(cs, digitalio.DigitalInOut):
            raise TypeError("expected an SPI bus and a digital pin")
        cs.switch_to_output(value=True)
        self._chip_select = cs

    @property
    def temperature(self):
        chip = max31855.selected_by(self._chip_select.id)
        if chip is None:
            raise RuntimeError("faulty reading")
        quarters = chip.quarter_degrees()
        if quarters is None:
            raise RuntimeError("thermocouple not connected")
        return quarters / 4
