"""A character display with an HD44780 controller, of which D4 to D7 are wired."""

from sim import clock, pins
from sim.parts.pcf8574 import Pcf8574

# What a backpack's outputs P0 to P7 drive.
BACKPACK_WIRINGS = [
    ("rs", "rw", "en", "backlight", "d4", "d5", "d6", "d7"),
    ("rs", "rw", "backlight", "en", "d4", "d5", "d6", "d7"),
    ("d4", "d5", "d6", "d7", "rs", "rw", "en", "backlight"),
]

_BLANK = 0x20
_UNWIRED_LINES = 0x0F  # D0 to D3 have pull-ups
_BUSY_SECONDS = 37e-6
_LONG_BUSY_SECONDS = 1.52e-3


class Hd44780:
    """Wire it with `on_backpack` or `on_pins`, then look at `lines`, `glyphs` and `backlight`.

    A nibble that arrives while the controller is busy is lost, and counted in `lost_nibbles`.
    A slow machine only makes that rarer. With `now=clock.skipped` its speed plays no part at all.
    """

    def __init__(self, cols=16, rows=2, now=clock.now):
        self.cols, self.rows = cols, rows
        self.backlight = True
        self.lost_nibbles = 0
        self.instructions = []  # all that were executed
        self._now = now
        self._busy_until = float("-inf")
        self._cycle = None  # RS and RW as they were when EN rose, until it falls
        self._nibble = 0
        self._high_nibble = None

        # The state after the controller's own reset.
        self.display_on = self.cursor_on = self.blinking = False
        self._eight_bits, self._two_lines = True, False
        self._step, self._shift_on_entry, self._shift = 1, False, 0
        self._characters = bytearray([_BLANK] * 128)
        self._patterns = bytearray(64)
        self._memory, self._address = self._characters, 0

    def on_backpack(self, address=0x27, wiring=BACKPACK_WIRINGS[0]):
        self.expander = Pcf8574(address, lambda levels: self.sense(**dict(zip(wiring, levels))))
        return self

    def on_pins(self, rs, en, d4, d5, d6, d7, rw=None):
        """Without a pin, RW is tied to ground. The backlight is always on."""
        numbers = dict(rs=rs, en=en, d4=d4, d5=d5, d6=d6, d7=d7, rw=rw)
        wired = {line: pins.pin(number) for line, number in numbers.items() if number is not None}
        for pin in wired.values():
            pin.watch(lambda _: self.sense(**{line: each.level for line, each in wired.items()}))
        return self

    @property
    def lines(self):
        """A text for each row of the glass, of the characters' codes. Codes 0 to 7 are `glyphs`."""
        return [
            "".join(chr(self._code_at(row, col)) for col in range(self.cols))
            for row in range(self.rows)
        ]

    @property
    def glyphs(self):
        """The eight custom characters, each as its rows from the top. Five bits of a row show."""
        return [list(self._patterns[start : start + 8]) for start in range(0, 64, 8)]

    def sense(self, rs, en, d4, d5, d6, d7, rw=0, backlight=1):
        """Takes the levels of the lines, whenever one may have changed."""
        self.backlight = bool(backlight)
        if en:
            self._cycle = self._cycle or (rs, rw)
            self._nibble = d4 | d5 << 1 | d6 << 2 | d7 << 3
        elif self._cycle:
            cycle, self._cycle = self._cycle, None
            self._take_nibble(*cycle)

    def _code_at(self, row, col):
        line = row % 2
        if not self.display_on or (line == 1 and not self._two_lines):
            return _BLANK
        place = col + row // 2 * self.cols + self._shift
        return self._characters[line * 0x40 + place % (40 if self._two_lines else 80)]

    def _take_nibble(self, is_data, is_read):
        if not is_read and self._now() < self._busy_until:
            self.lost_nibbles += 1
            return
        if self._eight_bits:
            byte = self._nibble << 4 | _UNWIRED_LINES
        elif self._high_nibble is None:
            self._high_nibble = self._nibble
            return
        else:
            byte, self._high_nibble = self._high_nibble << 4 | self._nibble, None
        if is_read:
            return
        is_slow = not is_data and 0x01 <= byte <= 0x03
        self._busy_until = self._now() + (_LONG_BUSY_SECONDS if is_slow else _BUSY_SECONDS)
        if is_data:
            self._store(byte)
        else:
            self._execute(byte)

    def _store(self, byte):
        self._memory[self._address] = byte
        self._move(self._step)
        if self._shift_on_entry and self._memory is self._characters:
            self._shift += self._step

    def _move(self, step):
        address = self._address + step
        if self._memory is self._characters:
            two_line_ends = {0x28: 0x40, 0x3F: 0x27, 0x68: 0x00, -1: 0x67}
            ends = two_line_ends if self._two_lines else {0x50: 0x00, -1: 0x4F}
            address = ends.get(address, address)
        self._address = address % len(self._memory)

    def _execute(self, byte):
        """The highest bit that is set names the instruction."""
        self.instructions.append(byte)
        if byte & 0x80:
            self._memory, self._address = self._characters, byte & 0x7F
        elif byte & 0x40:
            self._memory, self._address = self._patterns, byte & 0x3F
        elif byte & 0x20:
            self._eight_bits, self._two_lines = bool(byte & 0x10), bool(byte & 0x08)
        elif byte & 0x10:
            to_the_right = 1 if byte & 0x04 else -1
            if byte & 0x08:
                self._shift -= to_the_right
            else:
                self._move(to_the_right)
        elif byte & 0x08:
            self.display_on, self.cursor_on, self.blinking = (bool(byte & bit) for bit in (4, 2, 1))
        elif byte & 0x04:
            self._step, self._shift_on_entry = 1 if byte & 0x02 else -1, bool(byte & 0x01)
        elif byte:
            self._memory, self._address, self._shift = self._characters, 0, 0
            if byte == 0x01:
                self._characters[:] = [_BLANK] * 128
                self._step = 1
