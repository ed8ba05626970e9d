import pytest
from LiveKy040Sensor import LiveKy040Sensor as Encoder
from sim import pins
from sim.parts.rotary_encoder import RotaryEncoder
from sim.pins import pin
from support import raising

CLK, DT, BUTTON = 5, 6, 13
CLOCKWISE = ["Rotation detected: ", "direction of rotation: Clockwise"]
COUNTERCLOCKWISE = ["Rotation detected: ", "direction of rotation: counterclockwise"]


@pytest.fixture
def knob():
    return RotaryEncoder(CLK, DT, BUTTON)


@pytest.fixture
def encoder(knob):
    return Encoder(clk_pin=CLK, dt_pin=DT, button_pin=BUTTON, pull_up_down=Encoder.PUD_DOWN)


def levels(encoder):
    return [getattr(encoder, f"read_raw_{name}_input_signal")() for name in ("clk", "dt", "button")]


def test_only_the_button_takes_the_given_pull_and_each_level_can_be_read(encoder, knob):
    assert [pin(number).pull for number in (CLK, DT, BUTTON)] == ["up", "up", "down"]
    knob.press()
    assert levels(encoder) == [1, 1, 0]
    pin(DT).drive(0)
    assert levels(encoder) == [1, 0, 0]


@pytest.mark.parametrize(
    "edge, counts",
    [
        (Encoder.RISING, [1, 2, 1, 0, -1]),
        (Encoder.BOTH, [0, 1, 1, 2, 2, 1, 1, 0, 0, -1]),
        (Encoder.FALLING, [0, 0, 0, 0, 0]),
    ],
)
def test_each_edge_is_heard_and_a_step_counts_when_clk_is_high(edge, counts, encoder, knob, capsys):
    heard = []
    encoder.add_event_listener_direction(edge, 2, lambda clk: heard.append((clk, encoder.counter)))
    knob.turn(2)
    assert encoder.read_direction() is True
    knob.turn(-3)
    assert heard == [(CLK, count) for count in counts]
    counting = edge != Encoder.FALLING
    assert (encoder.read_counter(), encoder.read_direction()) == (counts[-1], not counting)
    assert capsys.readouterr().out.splitlines() == (CLOCKWISE * 2 + COUNTERCLOCKWISE * 3) * counting


@pytest.mark.parametrize("detent_s, counted", [(0.2, 4), (0.05, 2)])
def test_a_turn_faster_than_a_step_per_bounce_time_loses_steps(
    detent_s, counted, encoder, knob, time_by_skips
):
    encoder.add_event_listener_direction(Encoder.RISING, 100, id)
    knob.turn(4, detent_s)  # CLK rises once a detent
    assert encoder.read_counter() == counted


def test_the_button_resets_the_count_before_its_listener_runs(encoder, knob):
    heard = []
    encoder.add_event_listener_direction(Encoder.RISING, 2, id)
    encoder.add_event_listener_button(
        Encoder.FALLING, 50, lambda button: heard.append((button, encoder.read_counter()))
    )
    knob.turn(-2)
    knob.press()
    knob.release()
    assert (heard, encoder.read_direction()) == ([(BUTTON, 0)], False)
    assert [pin(number).detection.bounce_ms for number in (CLK, BUTTON)] == [2, 50]


def test_a_second_listener_takes_over_and_its_failures_lose_no_step(encoder, knob, capsys):
    for listen in (encoder.add_event_listener_direction, encoder.add_event_listener_button):
        listen(Encoder.RISING, 2, id)
        listen(Encoder.FALLING, 2, raising(OSError("full")))
    knob.turn(1)
    assert encoder.read_counter() == 1
    knob.press()
    knob.release()
    assert encoder.read_counter() == 0
    conflict = "Conflicting edge detection already enabled for this GPIO channel"
    assert capsys.readouterr().out.splitlines() == [
        f"Error while adding direction event detection Ky040Sensor {conflict}",
        f"Error while adding button event detection Ky040Sensor {conflict}",
        *CLOCKWISE,
        "Error while reading direction Ky040Sensor full",
        "Error while calling button callback Ky040Sensor full",
    ]


def test_a_refused_pin_gives_an_error_line_and_minus_one(capsys):
    encoder = Encoder(99, DT, BUTTON, Encoder.PUD_UP)
    assert (pins.in_use(), levels(encoder)) == ([], [-1, -1, -1])
    assert (encoder.read_counter(), encoder.read_direction(), encoder.delayTime) == (0, True, 0.01)
    assert capsys.readouterr().out == (
        "Error while initializing Ky040Sensor The channel sent is invalid on a Raspberry Pi\n"
    )
    blank = Encoder.__new__(Encoder)
    assert (blank.read_counter(), blank.read_direction()) == (-1, -1)
