import pytest
from LiveKy012Sensor import LiveKy012Sensor
from LiveKy034Sensor import LiveKy034Sensor
from RPi import GPIO
from sim.pins import pin


@pytest.mark.parametrize(
    "board_class, first_level, paused", [(LiveKy012Sensor, 1, [2, 2, 2]), (LiveKy034Sensor, 0, [])]
)
def test_each_switch_writes_the_pin_which_is_never_read(board_class, first_level, paused, pauses):
    pin(17).latch = 1  # from an earlier program
    board = board_class(pin_number=17)
    assert (pin(17).level, board.is_on()) == (first_level, False)
    board.turn_on()
    GPIO.output(17, GPIO.LOW)
    assert board.is_on() is True
    board.turn_on()
    assert pin(17).level == 1
    board.turn_off()
    assert (pin(17).level, board.is_on()) == (0, False)
    assert pauses == paused


def test_the_ky012_changes_its_pin_before_the_pause_and_its_state_after(monkeypatch):
    board = LiveKy012Sensor(17)
    seen = []
    monkeypatch.setattr("time.sleep", lambda s: seen.append((s, pin(17).level, board.is_on())))
    board.turn_on(0.5)
    board.turn_off(sleep_time=0)
    assert seen == [(0.5, 1, False), (0, 0, True)]


def test_a_refused_pause_leaves_the_pin_switched_and_the_state_not(capsys):
    board = LiveKy012Sensor(17)
    board.turn_on(-1)
    assert (pin(17).level, board.is_on()) == (1, False)
    assert capsys.readouterr().out.startswith("Error while turning red on Ky012Sensor sleep length")


@pytest.mark.parametrize(
    "board_class, name, turning",
    [(LiveKy012Sensor, "Ky012Sensor", "turning red"), (LiveKy034Sensor, "Ky034Sensor", "turning")],
)
def test_a_refused_pin_gives_error_lines_and_no_pause(board_class, name, turning, pauses, capsys):
    board = board_class(99)
    board.turn_off()
    board.turn_on()
    assert (vars(board), pauses) == ({"state": False}, [])
    no_pin = f"'Live{name}' object has no attribute 'pin_number'"
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing a sensor {name} The channel sent is invalid on a Raspberry Pi",
        f"Error while {turning} off {name} {no_pin}",
        f"Error while {turning} on {name} {no_pin}",
    ]
