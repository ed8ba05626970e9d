"""The PCF8574 port expander, as far as it drives outputs."""

from sim import i2c


class Pcf8574:
    """Calls `on_change(levels)` with the levels of P0 to P7: at power-on and for each byte."""

    def __init__(self, address, on_change):
        self._on_change = on_change
        self.receive(b"\xff")  # every output is high at power-on
        i2c.attach(address, self)

    def receive(self, data):
        for byte in data:
            self.outputs = byte
            self._on_change([byte >> output & 1 for output in range(8)])
