"""An 8x8 LED matrix behind an HT16K33."""

from sim import i2c

MEMORY, OSCILLATOR, DISPLAY, DIMMING = 0x00, 0x20, 0x80, 0xE0


class Ht16k33Matrix:
    """Row y is the byte at address 2y, and its lowest bit is the row's leftmost LED."""

    def __init__(self, address=0x70):
        self.brightness = 15  # from 0, which still shines, to 15
        self.frames = 0  # how often its memory was written
        self._memory = bytearray(16)
        self._is_on = {OSCILLATOR: False, DISPLAY: False}
        i2c.attach(address, self)

    @property
    def dots(self):
        """`dots[y][x]` tells whether an LED shines, counted from the top left."""
        running = all(self._is_on.values())
        return [[running and bool(row >> x & 1) for x in range(8)] for row in self._memory[::2]]

    def receive(self, data):
        command, value = data[0] & 0xF0, data[0] & 0x0F
        if command == MEMORY:
            for address, byte in enumerate(data[1:], value):
                self._memory[address % 16] = byte
            self.frames += 1
        elif command == DIMMING:
            self.brightness = value
        elif command in self._is_on:
            self._is_on[command] = bool(value & 1)
