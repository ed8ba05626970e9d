"""Stands in for the driver's reader of one input."""


class AnalogIn:
    def __init__(self, converter, pin):
        if not isinstance(pin, int) or pin not in range(4):
            raise ValueError(f"Invalid input: {pin!r}")
        self._converter = converter
        self._pin = pin

    @property
    def value(self):
        return self._converter.read(self._pin)

    @property
    def voltage(self):
        return self._converter.read_volts(self._pin)
