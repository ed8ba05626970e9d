from math import inf, nan

import pytest
from LiveStepperMotor import LiveStepperMotor, _StepperWorker


@pytest.fixture
def trapezoid():
    return LiveStepperMotor(20, 21)._build_trapezoid


@pytest.mark.parametrize(
    "move, intervals",
    [
        ((10, 40, 800, 50, 50), [5208, 2907, 2016, 1543, 1250, 1543, 2016, 2907, 5208, 25000]),
        ((10, 60, 600, 25, 75), [3030, 1667, 1667, 1913, 2244, 2713, 3431, 4667, 7292, 16667]),
        (
            (20, 10, 40, 100, 300),  # ramps of 2.5 and 7.5 pulses
            [40000, *[25000] * 11, 27586, 30769, 34783, 40000, 47059, 57143, 72727, 100000],
        ),
        ((4, 10, 70, 50, 50), [25000, 14286, 25000, 100000]),
        ((1, 40, 800, 50, 50), [1250]),
        ((2, 40, 800, 50, 50), [1250, 25000]),
        ((3, 40, 800, 50, 50), [1250, 1250, 25000]),
        ((4, 40, 800, 50, 50), [2381, 1250, 2381, 25000]),
        ((4, 40, 800, 2**70, 2**70), [2381, 1250, 2381, 25000]),
        ((5, 40, 800, 50, 0), [5208, 2907, 2016, 1543, 1250]),
        ((4, 70, 10, 50, 50), [25000, 100000, 25000, 14286]),
        ((2, -900, 100, 50, 50), [10000, 10000]),
        ((7, 40, 8000, 0, 0), [200] * 7),
        ((3.9, 40, 640, 0, -5), [1562] * 3),
        ((2, nan, nan, 0, 0), [1_000_000] * 2),
        ((2, 40, inf, 0, 0), [200] * 2),
        ((0, 40, 800, 50, 50), []),
        ((-(2**70), 40, 800, 0, 0), []),
    ],
)
def test_a_trapezoid_is_exact_to_the_microsecond(trapezoid, move, intervals):
    assert trapezoid(*move) == intervals


def test_a_long_move_cruises_between_whole_ramps(trapezoid):
    intervals = trapezoid(pulses=60, f_start=40, f_cruise=800, t_accel_ms=50, t_decel_ms=50)
    assert (len(intervals), intervals[0], intervals[-1]) == (60, 13125, 25000)
    assert intervals[19:40] == [1309, *[1250] * 19, 1309]


@pytest.mark.parametrize(
    "move, error",
    [
        ((10, 40, inf, 50, 0), OverflowError),
        ((0, 40, nan, 0, 50), ValueError),
        ((2**70, 40, 800, 0, 0), OverflowError),
        ((2**63 - 1, 40, 1e300, 50, 50), MemoryError),
        ((2**50, 40, 800, 0, 0), MemoryError),
    ],
)
def test_an_absurd_move_raises(trapezoid, move, error):
    with pytest.raises(error):
        trapezoid(*move)


def test_a_linear_ramp_ends_on_its_target():
    ramp = _StepperWorker(21, 20)._build_linear_profile
    assert ramp(40.0, 800.0, 20) == [7407, 4348, 3077, 2381, 1942, 1639, 1418, 1250]
    down = ramp(800, 40, 50)
    assert (len(down), down[0], down[-1]) == (21, 1309, 25000)
    assert ramp(40, 60, 10) == [16667]
    assert ramp(100, 100.0, 500) == ramp(40, 800, 0) == []
    limited = _StepperWorker(21, 20, min_interval_us=2000)
    assert limited._build_linear_profile(40, 800, 5) == [2381, 2000]
    for target, error in [(inf, OverflowError), (nan, ValueError), (1e300, MemoryError)]:
        with pytest.raises(error):
            ramp(40, target, 1)


def test_an_interval_rounds_halves_to_even_and_keeps_its_limits():
    usual = _StepperWorker(21, 20)._interval_from_freq
    assert list(map(usual, (800, 640, 3200, 8000, 1.5))) == [1250, 1562, 312, 200, 666667]
    assert set(map(usual, (1.0, 0, -5, nan))) == {1_000_000}
    fast = _StepperWorker(21, 20, min_interval_us=50)._interval_from_freq
    assert list(map(fast, (8000, 16000, inf))) == [125, 62, 50]
