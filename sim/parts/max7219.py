"""A chain of 8x8 LED modules, each behind a MAX7219."""

from sim import spi

FIRST_DIGIT, INTENSITY, SCAN_LIMIT, RUNNING, DISPLAY_TEST = 0x1, 0xA, 0xB, 0xC, 0xF


class Max7219Chain:
    """Wired as the common four-in-one boards are: the data enters at the right, each digit is a row,
    and its highest bit is the row's leftmost LED.
    """

    def __init__(self, modules=4, bus=0, chip_select=0):
        self._registers = [[0] * 16 for _ in range(modules)]  # from left to right
        self._shifted = bytes(2 * modules)
        spi.attach(bus, chip_select, self)

    @property
    def dots(self):
        """`dots[y][x]` tells whether an LED shines, counted from the top left."""
        return [
            [bool(_row(chip, y) & 0x80 >> x) for chip in self._registers for x in range(8)]
            for y in range(8)
        ]

    @property
    def brightness(self):
        """From 0, which still shines, to 15."""
        return min(chip[INTENSITY] & 0xF for chip in self._registers)

    def receive(self, data):
        """The bytes are pushed through the chain, and each chip takes the two that end up in it."""
        self._shifted = (self._shifted + data)[-len(self._shifted) :]
        for chip, address, value in zip(self._registers, self._shifted[::2], self._shifted[1::2]):
            chip[address & 0xF] = value


def _row(chip, y):
    if chip[DISPLAY_TEST] & 1:
        return 0xFF
    return chip[FIRST_DIGIT + y] if chip[RUNNING] & 1 and y <= chip[SCAN_LIMIT] & 7 else 0
