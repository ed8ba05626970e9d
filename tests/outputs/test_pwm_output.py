import pytest
from LivePwmOutput import LivePwmOutput
from sim.pins import Pwm, pin


def test_the_wave_runs_at_half_duty_and_only_its_frequency_changes():
    output = LivePwmOutput(18)
    assert pin(18).pwm == Pwm(500, 50)
    output.set_frequency(frequency=0.5)
    assert (pin(18).pwm, output.frequency) == (Pwm(0.5, 50), 500)


@pytest.mark.parametrize(
    "number, frequency, members, refusal",
    [
        (99, 1000, {}, "The channel sent is invalid on a Raspberry Pi"),
        (18, 0, {"frequency": 0}, "frequency must be greater than 0.0"),
    ],
)
def test_refusals_become_error_lines(number, frequency, members, refusal, capsys):
    output = LivePwmOutput(pin_number=number, frequency=frequency)
    output.set_frequency(100)
    assert (vars(output), pin(18).pwm) == (members, None)
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing a sensor PwmOutputSensor {refusal}",
        "Error while changing the frequency PwmOutputSensor "
        "'LivePwmOutput' object has no attribute 'pwm'",
    ]
