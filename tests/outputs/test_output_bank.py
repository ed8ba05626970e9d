import importlib
from collections import namedtuple

import pytest
from RPi import GPIO
from sim import pins
from sim.pins import pin
from support import raising

Family = namedtuple("Family", "module name in_messages switches readers")

COLOURS = ["red", "green", "blue"]
NUMBERED = (
    ["turn_output_one", "turn_output_two", "turn_output_three"],
    ["is_output_one_on", "is_output_two_on", "is_output_three_on"],
)
COLOURED = [f"turn_{colour}_led" for colour in COLOURS], [f"is_{colour}_on" for colour in COLOURS]


def first(count, operations):
    return [names[:count] for names in operations]


MEMBERS = [
    Family("LiveThreeeOutputModule", "LiveThreeOutputModule", "ThreeOutputModule", *NUMBERED),
    Family("LiveKy009Sensor", "LiveKy009Sensor", "Ky009Sensor", *COLOURED),
    Family("LiveOneOutputModule", "LiveOneOutputModule", "OneOutputModule", *first(1, NUMBERED)),
    Family("LiveTwoOutputModule", "LiveTwoOutputModule", "TwoOutputModule", *first(2, NUMBERED)),
    Family("LiveKy029Sensor", "LiveKy029Sensor", "Ky029Sensor", *first(2, COLOURED)),
]


@pytest.fixture(params=MEMBERS, ids=lambda family: family.module)
def family(request):
    return request.param


def create(family, numbers=(5, 6, 7)):
    names = [f"{colour}_pin_number" for colour in COLOURS[: len(family.switches)]]
    return getattr(importlib.import_module(family.module), family.name)(**dict(zip(names, numbers)))


def test_only_high_switches_on_and_every_state_reads_back_unchanged(family):
    bank = create(family)
    for number, switch, reader in zip((5, 6, 7), family.switches, family.readers):
        assert getattr(bank, reader)() is False
        for state, level in [(1, 1), (2, 0), (True, 1), ("1", 0), (1.0, 1), (None, 0)]:
            getattr(bank, switch)(state)
            assert [n for n in pins.in_use() if pin(n).level] == [number] * level
            assert getattr(bank, reader)() is state


def test_failures_become_error_lines(family, capsys):
    bank = create(family, (99, 6, 7))
    assert pins.in_use() == []
    for switch, reader in zip(family.switches, family.readers):
        assert getattr(bank, switch)(True) is None
        assert getattr(bank, reader)() is False

    invalid = "The channel sent is invalid on a Raspberry Pi"
    no_output = "The GPIO channel has not been set up as an OUTPUT"
    assert capsys.readouterr().out.splitlines() == [
        f"Error while initializing a sensor {family.in_messages} {invalid}",
        f"Error while turning red led True {family.in_messages} {invalid}",
        f"Error while turning green led True {family.in_messages} {no_output}",
        f"Error while turning blue led True {family.in_messages} {no_output}",
    ][: 1 + len(family.switches)]


def test_ctrl_c_is_not_swallowed(monkeypatch):
    bank = create(MEMBERS[0])
    monkeypatch.setattr(GPIO, "output", raising(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        bank.turn_output_one(1)
