"""Displays wired to the simulated Pi, for the tests of this folder."""

import pytest
from sim import clock
from sim.host_package.LiveLCD import LiveLCD
from sim.parts.hd44780 import BACKPACK_WIRINGS, Hd44780

PINS = dict(rs=5, en=6, d4=13, d5=19, d6=26, d7=21)


@pytest.fixture(autouse=True)
def no_display_yet(qapp, pauses, monkeypatch):
    monkeypatch.setattr(LiveLCD, "_instance_count", 0)
    monkeypatch.setattr(LiveLCD, "_gpio_pins_used", set())


def new_glass(cols=16, rows=2):
    """Only the module's own pauses give its controller time, so a missing one always shows."""
    return Hd44780(cols, rows, now=clock.skipped)


def on_backpack(address=0x27, pmap_index=0, cols=16, rows=2, **options):
    glass = new_glass(cols, rows).on_backpack(address, BACKPACK_WIRINGS[pmap_index])
    return LiveLCD(address, cols, rows, pmap_index, **options), glass


def on_pins(pins=PINS, cols=16, rows=2):
    glass = new_glass(cols, rows).on_pins(**pins)
    return LiveLCD(cols=cols, rows=rows, **{f"{line}_pin": n for line, n in pins.items()}), glass


def started(lcd, glass):
    lcd.init()
    assert lcd.is_initialized()
    return lcd, glass


def shown(glass):
    assert glass.lost_nibbles == 0
    return [line.rstrip(" ") for line in glass.lines]


def printed(capsys):
    return capsys.readouterr().out.splitlines()


def fail_calls(monkeypatch, owner, name, error, numbers):
    """Makes those calls of a function fail whose numbers are given. They count from 0, from now."""
    function, calls = getattr(owner, name), []

    def unreliable(*arguments):
        calls.append(arguments)
        if len(calls) - 1 in numbers:
            raise error
        return function(*arguments)

    monkeypatch.setattr(owner, name, unreliable)
    return calls
