"""The simulated GPIO layer refuses what the real one refuses, or the other tests prove little."""

import gc
import threading

import pytest
from RPi import GPIO
from sim.pins import pin
from support import wait_until


def an_output():
    GPIO.setup(5, GPIO.OUT)


def an_input():
    GPIO.setup(5, GPIO.IN)


def detecting():
    GPIO.setup(5, GPIO.IN)
    GPIO.add_event_detect(5, GPIO.BOTH)


def with_pwm():
    an_output()
    return GPIO.PWM(5, 100)


@pytest.mark.parametrize(
    "prepare, call, error",
    [
        (GPIO.cleanup, lambda _: GPIO.setup(5, GPIO.OUT), RuntimeError),  # no numbering mode
        (GPIO.cleanup, lambda _: GPIO.PWM(5, 100), RuntimeError),
        (None, lambda _: GPIO.setup(28, GPIO.OUT), ValueError),
        (None, lambda _: GPIO.setup("5", GPIO.OUT), ValueError),
        (an_input, lambda _: GPIO.output(5, GPIO.HIGH), RuntimeError),
        (None, lambda _: GPIO.output(5, GPIO.HIGH), RuntimeError),
        (None, lambda _: GPIO.input(5), RuntimeError),
        (None, lambda _: GPIO.setup(5, GPIO.OUT, pull_up_down=GPIO.PUD_UP), ValueError),
        (detecting, lambda _: GPIO.add_event_detect(5, GPIO.RISING), RuntimeError),
        (an_input, lambda _: GPIO.add_event_detect(5, GPIO.BOTH, bouncetime=0), ValueError),
        (an_input, lambda _: GPIO.add_event_detect(5, GPIO.BOTH, callback=3), TypeError),
        (an_output, lambda _: GPIO.add_event_detect(5, GPIO.BOTH), RuntimeError),
        (with_pwm, lambda _: GPIO.PWM(5, 100), RuntimeError),  # a second one on the pin
        (an_input, lambda _: GPIO.PWM(5, 100), RuntimeError),
        (with_pwm, lambda pwm: pwm.start(100.5), ValueError),
        (with_pwm, lambda pwm: pwm.ChangeDutyCycle(-1), ValueError),
        (an_output, lambda _: GPIO.PWM(5, 0), ValueError),
    ],
)
def test_what_the_real_layer_refuses(prepare, call, error):
    prepared = prepare() if prepare else None
    with pytest.raises(error):
        call(prepared)


def test_a_freed_pwm_stops_and_a_whole_cleanup_forgets_the_mode():
    pwm = with_pwm()
    pwm.start(50)
    assert pin(5).pwm.duty == 50
    del pwm
    gc.collect()
    assert pin(5).pwm is None
    GPIO.PWM(5, 100)  # the pin is free for another

    GPIO.cleanup()
    assert GPIO.getmode() is None and pin(5).direction is None


def test_edges_are_reported_on_a_thread_of_the_layers_own():
    an_input()
    threads = []
    GPIO.add_event_detect(5, GPIO.RISING, lambda n: threads.append((n, threading.current_thread())))
    pin(5).drive(1)
    wait_until(lambda: threads)
    assert threads[0][0] == 5 and threads[0][1] is not threading.current_thread()
