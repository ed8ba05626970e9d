import math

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


FINITE = "must be a finite number, not"
AT_MOST = "must be at most 3.4028234663852886e+38, not"
AT_LEAST = "must be at least 2.9387360522180372e-36, not"


@pytest.mark.parametrize(
    "frequency, why",
    [
        (math.nan, f"{FINITE} nan"),
        (math.inf, f"{FINITE} inf"),
        (-math.inf, f"{FINITE} -inf"),
        (1e39, f"{AT_MOST} 1e+39"),  # infinite as a C float
        (2**128, f"{AT_MOST} 3.402823669209385e+38"),
        (2**200, f"{AT_MOST} 1.6069380442589903e+60"),
        (1e-40, f"{AT_LEAST} 1e-40"),  # its period is infinite
    ],
)
def test_a_frequency_that_would_spin_the_wave_is_refused(frequency, why, capsys):
    refused, running = LivePwmOutput(18, frequency), LivePwmOutput(19, 0.5)
    running.set_frequency(frequency)
    assert (vars(refused), pin(18).pwm, pin(19).pwm) == ({"frequency": frequency}, None, Pwm(0.5, 50))
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing a sensor PwmOutputSensor frequency {why}",
        f"Error while changing the frequency PwmOutputSensor frequency {why}",
    ]
