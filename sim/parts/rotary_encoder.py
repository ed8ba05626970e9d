"""The KY-040 rotary encoder. Its three contacts close to ground, and are open at rest."""

from sim import clock
from sim.pins import pin


class RotaryEncoder:
    def __init__(self, clk, dt, button):
        self._clk, self._dt, self._button = pin(clk), pin(dt), pin(button)
        for contact in (self._clk, self._dt, self._button):
            contact.drive(1)

    def turn(self, detents, detent_s=0.05):
        """Clockwise for a positive number. A detent is one whole cycle of both contacts, and takes
        `detent_s` seconds of the simulator's clock: by default, a brisk turn of the hand."""
        leading, trailing = (self._clk, self._dt) if detents > 0 else (self._dt, self._clk)
        for _ in range(abs(detents)):
            for level in (0, 1):
                for contact in (leading, trailing):
                    contact.drive(level)
                    clock.skip(detent_s / 4)

    def press(self):
        self._button.drive(0)

    def release(self):
        self._button.drive(1)
