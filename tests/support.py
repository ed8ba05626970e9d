"""What tests of several folders share."""

import os
import subprocess
import sys
import textwrap
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Fewer where a process is slow: under emulation and under the sanitizers.
EXITS = int(os.environ.get("LIVE_EXITS", 100))


def wait_until(condition, timeout=30):
    """Waits without an event loop. `qtbot.waitUntil` waits with one."""
    deadline = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < deadline, "the condition never came true"
        threading.Event().wait(0.002)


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
    assert finished.stderr == ""
    return finished.stdout.split("\f")[:-1]
