"""Finding, claiming, driving and losing an I2C backpack."""

import pytest
from lcd_rig import LiveLCD, fail_calls, new_glass, no_display_yet, on_backpack, printed, shown
from lcd_rig import started
from perilink.i2c_bus_manager import I2CBusManager as Manager
from sim import i2c
from support import raising, received

CANDIDATES = [0x27, 0x3F, 0x26, 0x23, 0x20, 0x38, 0x3E, 0x3D, 0x3C]
DETECTING = "No address specified, auto-detecting LCD..."
SCANNING = ["No I2C device detected at 0x27", "Scanning for LCD at common addresses..."]
UNANSWERED = "LCD I2C error at 0x27: [Errno 121] Remote I/O error"
BUS_FAULT = OSError(5, "bus")


def failed(reason):
    return [f"LCD hardware setup failed: {reason}", "LCD init failed: hardware setup unsuccessful"]


def moved(asked, taken):
    return f"LCD: Address 0x{asked} already in use, using 0x{taken} instead"


def watch(monkeypatch, glass, error=None, failing=()):
    """Lists the bytes for a backpack from now on, and fails those with the numbers given."""
    calls = fail_calls(monkeypatch, glass.expander, "receive", error, failing)
    return lambda: b"".join(data for (data,) in calls).hex(" ")


def nothing_is_held():
    locked = any(lock.locked() for lock in Manager._locks.values())
    return not (locked or Manager._claimed_addrs or LiveLCD._instance_count)


@pytest.mark.parametrize(
    "asked, wired, claimed, taken, lines",
    [
        ("39", [0x27, 0x3F], [], 0x27, []),
        (None, [0x3C, 0x3F], [], 0x3F, [DETECTING, "LCD auto-detected at 0x3F"]),
        (None, [0x27, 0x20], [0x27], 0x20, [DETECTING, "LCD auto-detected at 0x20"]),
        (0x27, [0x27, 0x3F], [0x27], 0x3F, [moved("27", "3F")]),
        (0x27, [0x28], CANDIDATES, 0x28, [moved("27", "28")]),
        (0x12, [0x21], CANDIDATES + [0x12], 0x21, [moved("12", "21")]),
        (0x27, [0x3F, 0x26], [0x3F], 0x26, SCANNING),
        (None, [0x28], [], None, [DETECTING, *failed("No LCD found on I2C bus")]),
        (0x27, [], [], None, SCANNING + failed("No I2C device found at 0x27")),
        (0x7F, [0x7F], CANDIDATES + [0x7F], None, failed("I2C address 0x7F already in use")),
        ("0x27", [0x27], [], None, failed("invalid literal for int() with base 10: '0x27'")),
    ],
)
def test_which_address_is_taken(asked, wired, claimed, taken, lines, capsys):
    glasses = {address: new_glass().on_backpack(address) for address in wired}
    Manager._claimed_addrs.update(claimed)
    lcd = LiveLCD(asked)
    lcd.init()
    assert printed(capsys) == lines
    assert lcd.is_initialized() == LiveLCD._instance_count == (taken is not None)
    assert Manager._claimed_addrs == {*claimed, taken} - {None}
    if taken:
        lcd.write("found")
        assert shown(glasses.pop(taken))[0] == "found"
        assert lcd.addr == taken and lcd._lock is Manager.get_addr_lock(taken)
        assert all(other.expander.outputs == 0xFF for other in glasses.values())  # never probed


@pytest.mark.parametrize(
    "error, lines", [(BUS_FAULT, []), (ValueError("odd"), ["I2C verification error at 0x27: odd"])]
)
def test_a_faulty_probe_starts_no_scan_and_the_next_init_tries_again(
    error, lines, monkeypatch, capsys
):
    lcd, glass = on_backpack()
    watch(monkeypatch, glass, error, {0})
    lcd.init()
    assert printed(capsys) == lines + failed("No I2C device found at 0x27") and nothing_is_held()
    started(lcd, glass)


@pytest.mark.parametrize(
    "pmap_index, backlight, reset, letter",
    [
        (0, True, "00 08 0c 08 0c 08 0c 08", "49 4d 49 19 1d 19"),
        (1, True, "00 04 0c 04 0c 04 0c 04", "45 4d 45 15 1d 15"),
        (2, False, "00 00 40 00 40 00 40 00", "14 54 14 11 51 11"),
    ],
)
def test_the_bytes_on_the_bus(pmap_index, backlight, reset, letter, monkeypatch, pauses):
    lcd, glass = on_backpack(pmap_index=pmap_index, backlight=backlight)
    written = watch(monkeypatch, glass)
    assert lcd._ensure_hardware_setup() is True
    lcd._data(0x141)
    assert written() == f"00 {reset} {letter}"
    assert pauses == [0.01] * 3 + [0.001] * 6 + [0.001, 0.0005] * 2


def test_the_lock_is_held_within_a_byte_but_not_while_the_controller_clears(monkeypatch):
    lcd, glass = started(*on_backpack())
    held = []
    monkeypatch.setattr("time.sleep", lambda seconds: held.append((seconds, lcd._lock.locked())))
    lcd.clear()
    assert held == [(0.001, True), (0.0005, True)] * 2 + [(0.002, False)]


def test_before_init_only_the_backlight_can_be_set():
    lcd, glass = on_backpack()
    changes = received(lcd.signals.backlightChanged)
    lcd.set_backlight(0)
    lcd.set_backlight("")
    for operation in (lcd.clear, lambda: lcd.write("early")):
        with pytest.raises(AttributeError, match=r"^init\(\) must come first: "):
            operation()
    assert glass.expander.outputs == 0xFF and changes == [False, False]
    lcd.init()
    assert not glass.backlight and not lcd.is_backlight_on()


def test_a_missed_acknowledge_is_printed_and_made_up_for(monkeypatch, capsys):
    lcd, glass = started(*on_backpack())
    watch(monkeypatch, glass, OSError(121, "Remote I/O error"), {1})
    lcd.write("A")
    assert printed(capsys) == [UNANSWERED] and shown(glass)[0] == "A"


def test_a_fault_in_a_strobe_or_a_backlight_change_is_printed(monkeypatch, capsys):
    lcd, glass = started(*on_backpack())
    changes = received(lcd.signals.backlightChanged)
    written = watch(monkeypatch, glass, BUS_FAULT, {1, 5})
    lcd.write("A")
    lcd.set_backlight(False)
    assert written() == "49 4d 19 1d 19 00" and changes == [False]
    assert printed(capsys) == ["Strobe error: [Errno 5] bus"] * 2


@pytest.mark.parametrize(
    "error, failing, retries, warning",
    [
        (BUS_FAULT, {3}, [1], []),
        (BUS_FAULT, {1, 2, 3}, [1, 2], ["Hardware reset warning: [Errno 5] bus"]),
        (ValueError("odd"), {1}, [], ["Hardware reset warning: odd"]),
    ],
)
def test_the_reset_retries_bus_faults_and_never_fails_the_set_up(
    error, failing, retries, warning, monkeypatch, capsys
):
    lcd, glass = on_backpack()
    watch(monkeypatch, glass, error, failing)
    started(lcd, glass)
    retried = [f"Hardware reset attempt {number} failed, retrying..." for number in retries]
    assert printed(capsys) == retried + warning


def test_a_backpack_that_vanishes_raises_nothing_and_can_be_given_back(capsys):
    lcd, glass = started(*on_backpack())
    i2c.detach(0x27)
    lcd.write("A")
    assert printed(capsys) == [UNANSWERED] * 6
    lcd.cleanup()
    assert printed(capsys) == [UNANSWERED] * 13 and nothing_is_held()


def test_nothing_is_written_to_a_released_address(monkeypatch, capsys):
    lcd, glass = started(*on_backpack())
    lcd.cleanup()
    assert glass.expander.outputs == 0 and not glass.display_on and nothing_is_held()
    assert lcd.is_backlight_on()

    started(LiveLCD(0x27), glass)
    written = watch(monkeypatch, glass)
    lcd.write_at(0, 0, "late")
    lcd.set_backlight(False)
    lcd.cleanup()
    assert written() == "" and printed(capsys) == []
    assert Manager._claimed_addrs == {0x27} and LiveLCD._instance_count == 1


def test_nothing_is_written_to_an_address_that_another_user_claims_first(monkeypatch, capsys):
    refused, glass = on_backpack()
    monkeypatch.setattr(Manager, "claim_address", lambda address: False)  # someone was quicker
    refused.init()
    assert printed(capsys) == [
        "LCD hardware setup failed: I2C address 0x27 already in use",
        "LCD init failed: hardware setup unsuccessful",
    ]
    written = watch(monkeypatch, glass)
    refused.write_at(0, 0, "late")
    refused.set_backlight(False)
    refused.clear()
    refused.cleanup()
    assert written() == "" and printed(capsys) == []
    assert not refused._claimed and LiveLCD._instance_count == 0


def test_cleanup_outlasts_a_dead_bus_and_prints_a_refused_release(monkeypatch, capsys):
    lcd, glass = started(*on_backpack())
    watch(monkeypatch, glass, BUS_FAULT, {0, 1})
    lcd.cleanup()
    assert printed(capsys) == [] and nothing_is_held()

    lcd.init()
    monkeypatch.setattr(Manager, "release_address", raising(RuntimeError("refused")))
    lcd.cleanup()
    assert printed(capsys) == ["Cleanup warning: refused"]
    assert not lcd.is_initialized() and lcd._claimed and LiveLCD._instance_count == 1


def test_ctrl_c_passes_every_guard_and_leaves_the_lock_free(monkeypatch):
    lcd, glass = started(*on_backpack())
    new_glass().on_backpack(0x3F)
    monkeypatch.setattr("time.sleep", raising(KeyboardInterrupt()))
    for operation in (lcd.clear, lcd.init, lcd.cleanup, LiveLCD().init):
        with pytest.raises(KeyboardInterrupt):
            operation()
        assert not lcd._lock.locked()
