"""What the library as a whole costs: to load, to store and to build."""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import sim
from figures import Figure

ROOT = Path(__file__).resolve().parent.parent
MEGABYTE = 1_000_000


def load_all():
    for name in sim.module_names():
        sim.load(name)


def seconds_to_load():
    """In a new process that has the dependencies, and has opened none of our files."""
    load_all()
    ours = set(sim.module_names())
    dependencies = [name for name in sys.modules if name.rpartition(".")[2] not in ours]
    program = f"""
import contextlib, importlib, time, sim
sim.install()
for name in {dependencies}:
    with contextlib.suppress(ImportError):
        importlib.import_module(name)
started = time.perf_counter()
for name in sim.module_names():
    sim.load(name)
print(time.perf_counter() - started)
"""
    run = [sys.executable, "-c", program]
    return statistics.median(float(subprocess.check_output(run, cwd=ROOT)) for _ in range(7))


def clean_build(folder):
    """Its processor time in seconds, and the peak memory of its largest process in bytes."""
    configure = ["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja"]
    subprocess.run([*configure, f"-DPython3_EXECUTABLE={sys.executable}"], check=True, stdout=subprocess.DEVNULL)
    build = subprocess.Popen(["cmake", "--build", folder], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(build.pid, 0)
    assert status == 0, "the build failed"
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def seconds_to_rebuild(folder, module):
    next(Path(folder).rglob(f"{module}.cpp.o")).unlink()
    started = time.perf_counter()
    subprocess.run(["cmake", "--build", folder, "--target", module], check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - started


def stripped_sizes(folder):
    target = Path(folder, "installed")
    install = ["cmake", "--install", folder, "--strip", "--prefix", target]
    subprocess.run(install, check=True, stdout=subprocess.DEVNULL)
    return [module.stat().st_size for module in target.iterdir()]


def measure():
    count = len(sim.module_names())
    yield Figure(f"importing all {count} modules", seconds_to_load() * 1000, "ms", at_most=60)
    with tempfile.TemporaryDirectory() as folder:
        seconds, memory = clean_build(folder)
        yield Figure("a clean build", seconds / 60, "CPU-minutes", at_most=10)
        yield Figure("the build's largest process", memory / MEGABYTE, "MB", at_most=600)
        one_more = seconds_to_rebuild(folder, "LiveKy009Sensor")
        yield Figure("building one more member of a family", one_more, "s", at_most=5)
        sizes = stripped_sizes(folder)
        yield Figure(f"all {len(sizes)} modules, stripped", sum(sizes) / MEGABYTE, "MB", at_most=15)
        yield Figure("the largest module, stripped", max(sizes) / 1000, "KB", at_most=300)
