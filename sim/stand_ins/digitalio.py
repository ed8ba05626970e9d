"""Stands in for the board layer's digital pins."""

from sim import pins


class DigitalInOut:
    def __init__(self, pin):
        self.id = pin.id  # a bare number is refused here, as it is by the real one

    def switch_to_output(self, value=False):
        pins.pin(self.id).change(direction="out", latch=int(value))
