"""The MAX31855 thermocouple converter, on the SPI bus."""

import sim

_by_chip_select = {}
sim.on_reset(_by_chip_select.clear)


class Max31855:
    """`celsius` is None while the thermocouple is broken."""

    def __init__(self, chip_select, celsius=25.0):
        self.celsius = celsius
        _by_chip_select[chip_select] = self

    def quarter_degrees(self):
        return None if self.celsius is None else round(self.celsius * 4)


def selected_by(pin_number):
    return _by_chip_select.get(pin_number)
