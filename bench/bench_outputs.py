"""What a call into a module costs, beside the same steps in Python."""

import operator

from figures import Figure, time_ratio
from LiveThreeeOutputModule import LiveThreeOutputModule
from RPi import GPIO


class Interpreted:
    def __init__(self):
        self.red_pin_number = 5
        self.red_state = False

    def turn_output_one(self, state):
        try:
            GPIO.output(self.red_pin_number, GPIO.HIGH if state == GPIO.HIGH else GPIO.LOW)
            self.red_state = state
        except Exception as error:
            print("Error", error)


def measure():
    names = {"ours": LiveThreeOutputModule(5, 6, 7), "theirs": Interpreted()}
    GPIO.output = operator.is_  # does nothing, and is written in C as the real one is
    on_and_off = "{0}.turn_output_one(1); {0}.turn_output_one(0)"
    ratio = time_ratio(*map(on_and_off.format, names), 50_000, names=names)
    yield Figure("`turn_output_one`, against interpreted Python", ratio, "×", at_most=1.1)
