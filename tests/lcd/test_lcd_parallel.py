"""Taking and giving back a display's GPIO pins."""

import pytest
from lcd_rig import PINS, LiveLCD, fail_calls, no_display_yet, on_backpack, on_pins, printed
from lcd_rig import started
from RPi import GPIO
from sim import pins
from support import no_numbering_mode, raising, received

WIRED = sorted(PINS.values())


@pytest.mark.parametrize("rw, taken", [(None, WIRED), (0, WIRED), (27, WIRED + [27])])
def test_the_pins_are_taken_by_init_and_left_alone_before(rw, taken):
    lcd, glass = on_pins(dict(PINS, rw=rw))
    announced = received(lcd.signals.textWritten)
    lcd.write_at(0, 0, "early")
    lcd.cleanup()
    assert pins.in_use() == [] and announced == ["early"]
    lcd.init()
    assert pins.in_use() == sorted(LiveLCD._gpio_pins_used) == taken


def test_the_pins_of_another_display_are_refused(capsys):
    class Subclass(LiveLCD):
        pass

    started(*on_pins())
    second = Subclass(rs_pin=26, en_pin=2, d4_pin=3, d5_pin=5, d6_pin=13, d7_pin=13)
    second.init()
    assert printed(capsys) == [
        "LCD hardware setup failed: GPIO pins {5, 13, 26} already in use by another LCD instance",
        "LCD init failed: hardware setup unsuccessful",
    ]
    assert pins.in_use() == WIRED and LiveLCD._instance_count == 1


def test_a_missing_pin_fails_the_set_up_and_registers_none(capsys):
    lcd = LiveLCD(rs_pin=5, en_pin=6, d4_pin=13, d5_pin=19, d6_pin=26)
    lcd.init()
    assert printed(capsys)[0].startswith("LCD hardware setup failed: Channel must be an integer")
    assert not (lcd.is_initialized() or LiveLCD._gpio_pins_used or LiveLCD._instance_count)


@pytest.mark.parametrize("mode", [GPIO.BCM, GPIO.BOARD])
def test_the_last_display_cleans_up_every_pin_but_keeps_the_numbering(mode):
    no_numbering_mode()
    GPIO.setmode(mode)
    GPIO.setup(7, GPIO.OUT)
    lcd = LiveLCD(rs_pin=11, en_pin=12, d4_pin=13, d5_pin=15, d6_pin=16, d7_pin=18)
    lcd.init()
    lcd.cleanup()
    assert pins.in_use() == [] and GPIO.getmode() == mode
    assert not (LiveLCD._gpio_pins_used or LiveLCD._instance_count)


def test_while_another_display_is_set_up_the_pins_stay_low_outputs():
    other, _ = started(*on_backpack())
    lcd, glass = started(*on_pins())
    lcd.cleanup()
    other.cleanup()
    assert pins.in_use() == WIRED and not any(pins.pin(number).level for number in WIRED)
    assert not (glass.display_on or LiveLCD._gpio_pins_used or LiveLCD._instance_count)


def test_failures_of_the_reset_and_the_release_are_only_printed(monkeypatch, capsys):
    lcd, glass = on_pins()
    fail_calls(monkeypatch, GPIO, "output", RuntimeError("stuck"), {0})
    started(lcd, glass)
    monkeypatch.setattr(GPIO, "output", raising(RuntimeError("unmentioned")))
    monkeypatch.setattr(GPIO, "cleanup", raising(RuntimeError("busy")))
    lcd.cleanup()
    lcd.write("dropped")
    assert printed(capsys) == [
        "Parallel hardware reset warning: stuck",
        "GPIO cleanup warning: busy",
    ]
    assert not (LiveLCD._gpio_pins_used or LiveLCD._instance_count)
