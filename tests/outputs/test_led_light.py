import pytest
from LiveLedLight import LiveLedLight
from RPi import GPIO
from sim import gpio_layer, pins
from sim.pins import Pwm, pin
from support import no_numbering_mode, raising, single


def test_a_new_led_is_dark_and_selects_bcm_only_where_no_mode_is_set():
    no_numbering_mode()
    with LiveLedLight(18.7) as led:
        assert (led.get_pin(), led.is_led_on(), led.get_intensity()) == (18, False, 0)
        assert pin(18).pwm == Pwm(1000, 0) and not gpio_layer.warnings_enabled()
    GPIO.cleanup()
    GPIO.setmode(GPIO.BOARD)
    with LiveLedLight(12):
        assert pins.in_use() == [18]


@pytest.mark.parametrize(
    "value, stored, duty",
    [
        (1, 1, single(1 / 255 * 100)),
        (15, 15, single(15 / 255 * 100)),
        (12.9, 12, single(12 / 255 * 100)),
        (2**70, 255, 100.0),
        (-0.5, 0, 0),
        (-(2**70), 0, 0),
    ],
)
def test_intensity(value, stored, duty):
    led = LiveLedLight(18)
    led.turn_LED_on()
    assert pin(18).pwm.duty == 100
    led.intensity(value)
    assert (led.get_intensity(), led.is_led_on(), pin(18).pwm.duty) == (stored, stored > 0, duty)


def test_what_is_no_number_is_refused_by_name():
    with pytest.raises(TypeError, match="'frequency' must be int, not str"):
        LiveLedLight(18, "50")
    assert pins.in_use() == []
    with pytest.raises(TypeError, match="'value'"):
        LiveLedLight(18).intensity(None)


def test_a_frequency_that_the_layer_cannot_run_is_refused():
    with pytest.raises(ValueError, match="frequency must be at most"):
        LiveLedLight(18, 2**128)  # infinite as a C float
    assert pin(18).pwm is None


def test_a_dropped_led_frees_its_pin():
    LiveLedLight(18).turn_LED_on()
    assert pin(18).pwm is None and pins.in_use() == []


def test_a_released_led_leaves_the_pins_next_owner_alone(capsys):
    old = LiveLedLight(18)
    old.turn_LED_on()
    old.cleanup()
    assert (old.is_led_on(), old.get_intensity()) == (True, 255)

    new = LiveLedLight(18)
    new.intensity(51)
    with pytest.raises(RuntimeError, match="closed"):
        old.turn_LED_off()
    old.cleanup()
    old.close()
    del old
    assert (pin(18).direction, pin(18).pwm.duty) == ("out", 20)
    assert capsys.readouterr().out == ""
    with pytest.raises(RuntimeError, match="already exists"):
        LiveLedLight(18)  # half built, and dropped at once
    assert pin(18).pwm is None  # which stops the pin's PWM, as the GPIO layer does on refusing it


def test_a_failing_release(monkeypatch, capsys):
    led = LiveLedLight(18)
    monkeypatch.setattr(GPIO, "output", raising(RuntimeError("stuck")))
    with pytest.raises(RuntimeError):
        led.close()
    assert pin(18).pwm is not None
    led.cleanup()
    del led
    assert capsys.readouterr().out == "Cleanup error: stuck\n"
    assert pin(18).pwm is None and pin(18).direction == "out"
