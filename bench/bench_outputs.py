"""What a call into a module costs, beside the same steps in Python."""

import operator
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from figures import Figure, time_ratio
from LiveThreeeOutputModule import LiveThreeOutputModule
from RPi import GPIO

ROOT = Path(__file__).resolve().parent.parent
CALLS = 20_000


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


def switch(which, calls):
    """Switches an output on and off `calls` times, or only calls a builtin as often."""
    bank = LiveThreeOutputModule(5, 6, 7) if which == "ours" else Interpreted()
    GPIO.output = operator.is_
    turn = id if which == "neither" else bank.turn_output_one
    for _ in range(calls):
        turn(1)
        turn(0)


def instructions(which, calls):
    program = f"import sim; sim.install(); import bench_outputs; bench_outputs.switch({which!r}, {calls})"
    counter = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
    run = [*counter, sys.executable, "-c", program]
    # A fixed hash seed, or the dicts' probes would change the count from one process to the next.
    paths = os.pathsep.join([str(ROOT), str(ROOT / "bench")])
    environment = {**os.environ, "PYTHONHASHSEED": "0", "PYTHONPATH": paths}
    finished = subprocess.run(run, capture_output=True, text=True, check=True, env=environment)
    return int(re.search(r"Collected : (\d+)", finished.stderr)[1])


def instruction_ratio():
    """Counted instructions are the same whatever else the machine does. The loop is taken off."""
    kinds = ("ours", "theirs", "neither")
    extra = {which: instructions(which, CALLS) - instructions(which, 0) for which in kinds}
    return (extra["ours"] - extra["neither"]) / (extra["theirs"] - extra["neither"])


def measure():
    names = {"ours": LiveThreeOutputModule(5, 6, 7), "theirs": Interpreted()}
    GPIO.output = operator.is_  # does nothing, and is written in C as the real one is
    on_and_off = "{0}.turn_output_one(1); {0}.turn_output_one(0)"
    ratio = time_ratio(*map(on_and_off.format, names), 50_000, names=names)
    yield Figure("`turn_output_one`, against interpreted Python", ratio, "×", at_most=1.1)
    if shutil.which("valgrind"):
        name = "`turn_output_one`, instructions against interpreted Python"
        yield Figure(name, instruction_ratio(), "×", at_most=1.1)
