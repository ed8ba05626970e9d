"""What tests of several folders share."""

import ctypes
import os
import subprocess
import sys
import textwrap
import threading
import time
import warnings
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Fewer where a process is slow: under emulation and under the sanitizers.
EXITS = int(os.environ.get("LIVE_EXITS", 100))
CYCLES = int(os.environ.get("LIVE_CYCLES", 2000))

# One design for all the Qt widgets. Each constructor takes the names that it has.
WIDGET_DESIGN = dict(
    id=1, type="widget", zIndex=2, pos_x=10, pos_y=20, width=120, height=40,
    back_color="#2060c0", fore_color="#ffffff", font_color_opacity=1,
    border_enabled=True, border_size=2, border_color="#102040",
    border_radius_enabled=False, tl=1, tr=2, bl=3, br=4,
    text_font="DejaVu Sans", text_font_align="MiddleLeft", text_size=14,
    is_text_bold=True, is_text_italic=False, is_text_underline=False,
    text="Hello", text_value="Hello", text_items=None, bgImageName="",
    read_only=False, password_char="", right_to_left=False,
    checked=False, check_state="Unchecked", radioGroupId=None,
    togglerBackColorOn="#00ff00", togglerBackColorOff="#ff0000", backColorTwo="#004000",
    value=10, minimum=0, maximum=100, step=1, dateTimeValue="2024-02-29T13:45:10",
)


def wait_until(condition, timeout=30):
    """Waits without an event loop. `qtbot.waitUntil` waits with one."""
    deadline = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < deadline, "the condition never came true"
        threading.Event().wait(0.002)


def no_numbering_mode():
    """Has the GPIO layer forget its numbering mode, which a whole cleanup does only once the
    process has mapped the registers: here as `gpio_function` maps them, without taking a pin."""
    from RPi import GPIO

    if GPIO.getmode() is not None:
        GPIO.gpio_function(0)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", RuntimeWarning)  # no pin was set up
            GPIO.cleanup()


def single(number):
    """The number rounded to single precision, as the GPIO layer stores a duty cycle or frequency."""
    return ctypes.c_float(number).value


def on_another_thread(function, *arguments):
    """Calls `function` on a new thread, and gives its result or raises its error."""
    from concurrent.futures import ThreadPoolExecutor

    with ThreadPoolExecutor(1) as executor:
        return executor.submit(function, *arguments).result()


def raising(error):
    """A function to put in the place of one that is to fail."""

    def fail(*arguments, **named):
        raise error

    return fail


def received(signal):
    """The list that a signal's emissions are appended to: lone arguments bare, others as tuples."""
    emissions = []
    signal.connect(lambda *values: emissions.append(values[0] if len(values) == 1 else values))
    return emissions


def run_host(program, timeout=200):
    """Runs a program in a process of its own, on the simulated Pi. It must end with status 0."""
    finished = subprocess.run(
        [sys.executable, "-c", "import sim; sim.install()\n" + textwrap.dedent(program)],
        cwd=ROOT,
        capture_output=True,
        text=True,
        timeout=timeout,
    )
    assert finished.returncode == 0, f"status {finished.returncode}\n{finished.stderr}"
    return finished


# Python before 3.10.8 can hang at exit with no module of ours loaded: a daemon thread asks for the
# GIL just before the end, and the main thread then waits for ever for that thread to take it.
AVOID_INTERPRETER_HANG = """
import atexit, sys, time
if sys.version_info < (3, 10, 8):
    atexit.register(lambda: (sys.setswitchinterval(0.5), time.sleep(0.01)))
"""


def assert_exits_cleanly(imports, program):
    """Runs `program` to the interpreter's exit many times, each in a process of its own.

    `imports` runs once, before the processes part, and must start no thread. None of them may
    crash, hang or write to standard error. Gives what each one printed.
    """
    finished = run_host(
        AVOID_INTERPRETER_HANG
        + textwrap.dedent(imports)
        + textwrap.dedent(
            f"""
            import os, signal, sys
            for _ in range({EXITS}):
                if os.fork() == 0:
                    break
                status = os.wait()[1]
                print(end="\\f", flush=True)
                if status != 0:
                    sys.exit(f"a process ended with wait status {{status}}")
            else:
                os._exit(0)
            signal.alarm(60)
            """
        )
        + textwrap.dedent(program)
    )
    assert finished.stderr == "", finished.stderr
    return finished.stdout.split("\f")[:-1]
