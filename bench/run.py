"""Prints one table of the figures that each bench_*.py yields from its `measure()`."""

import os
import runpy
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def measure(path):
    os.environ["QT_QPA_PLATFORM"] = "offscreen"
    sys.path.insert(0, str(HERE.parent))
    import sim

    sim.install()
    for figure in runpy.run_path(path)["measure"]():
        print(figure.row(), flush=True)


def main(paths):
    print("| figure | measured | goal | met |\n|---|---|---|---|", flush=True)
    for path in paths or sorted(HERE.glob("bench_*.py")):
        # A process each, since benchmarks replace parts of the simulator.
        subprocess.run([sys.executable, __file__, "--one", str(path)], check=True)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--one"]:
        measure(sys.argv[2])
    else:
        main(sys.argv[1:])
