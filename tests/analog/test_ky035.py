import pytest
from LiveKy035Sensor import LiveKy035Sensor as Board
from perilink.i2c_bus_manager import I2CBusManager as Manager
from sim.parts.ads1115 import Ads1115
from support import raising

claims = Manager._claimed_channels


def test_the_channel_is_picked_at_the_default_address_and_named_at_any_other():
    Ads1115(volts=[1.23456, 0, 0, 0])
    Ads1115(0x4A, volts=[0, 0, 2, 0])
    picked, named = Board(channel=2), Board("2", i2c_address=0x4A)
    assert (picked.mode_info, picked.read_value()) == ("Analog mode (ADS1115 @ 0x48, Ch0)", 1.235)
    assert (named.detected_address, named.detected_channel, named.read_value()) == ("0x4A", 2, 2.0)
    with pytest.raises(RuntimeError) as refusal:
        Board(2, i2c_address=0x4A)
    assert str(refusal.value) == (
        "KY-035 sensor initialization failed: ADS1115 addr 0x4A channel 2 already in use"
    )
    assert claims == {(0x48, 0), (0x4A, 2)}


def test_a_failed_pick_falls_back_to_the_named_channel(monkeypatch):
    Ads1115()
    monkeypatch.setattr(Manager, "get_available_channel", raising(RuntimeError("none free")))
    assert Board(3).detected_channel == 3


@pytest.mark.parametrize(
    "step, error", [("get_available_channel", OSError), ("get_addr_lock", RuntimeError)]
)
def test_no_other_failure_falls_back(step, error, monkeypatch):
    Ads1115()
    monkeypatch.setattr(Manager, step, raising(error("broken")))
    monkeypatch.setattr(Manager, "ensure_ads_present", raising(AssertionError("fell back")))
    with pytest.raises(RuntimeError, match="^KY-035 sensor initialization failed: broken$"):
        Board(3)
    assert claims == set()


def test_a_claim_that_cannot_be_given_back_is_reported_in_place_of_the_first_error(monkeypatch):
    Ads1115()
    monkeypatch.setattr(Manager, "get_addr_lock", raising(RuntimeError("no lock")))
    monkeypatch.setattr(Manager, "release_ads_channel", raising(OSError("stuck")))
    with pytest.raises(OSError, match="^stuck$"):
        Board()


@pytest.mark.parametrize(
    "volts, ohms, printed",
    [
        (1.65, 10000.0, ""),
        (1.0, 1 / 2.3 * 10000, ""),
        (0, -1, ""),
        (3.5, -1, ""),
        (3.3, -1, "Resistance calculation error: float division by zero\n"),
        (raising(OSError("no answer")), -1, "Voltage read error: no answer\n"),
    ],
)
def test_resistance(volts, ohms, printed, capsys):
    Ads1115(volts=[volts, 0, 0, 0])
    assert (Board().read_resistance(), capsys.readouterr().out) == (ohms, printed)


def test_a_channel_is_given_back_once():
    Ads1115(volts=[1, 0, 0, 0])
    first = Board()
    first.close()
    second = Board()
    assert first.read_value() == 1.0
    del first
    assert claims == {(0x48, 0)}
    del second
    assert claims == set()
