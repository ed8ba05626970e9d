"""The KY-040 rotary encoder. Its three contacts close to ground, and are open at rest."""

from sim.pins import pin


class RotaryEncoder:
    def __init__(self, clk, dt, button):
        self._clk, self._dt, self._button = pin(clk), pin(dt), pin(button)
        for contact in (self._clk, self._dt, self._button):
            contact.drive(1)

    def turn(self, detents):
        """Clockwise for a positive number. A detent is one whole cycle of both contacts."""
        leading, trailing = (self._clk, self._dt) if detents > 0 else (self._dt, self._clk)
        for _ in range(abs(detents)):
            for level in (0, 1):
                leading.drive(level)
                trailing.drive(level)

    def press(self):
        self._button.drive(0)

    def release(self):
        self._button.drive(1)
