"""Whatever is done to a component, the result is a return or a Python exception."""

import os
import signal
import subprocess
import sys

import pytest
import sim
from catalogue import CATALOGUE
from rig import operations_of
from support import ROOT

each_entry = pytest.mark.parametrize("entry", CATALOGUE, ids=str)


def last_words(stderr):
    """From the last report of a fault on. What hostile arguments made Qt say comes before it."""
    text = stderr.decode(errors="replace")
    start = max(map(text.rfind, ["Traceback (most", "ERROR: AddressSanitizer", "runtime error:"]))
    return text[max(start - 200, len(text) - 12000, 0) :]


@pytest.fixture
def sweep(request, tmp_path):
    """Runs one of `sweeps` in a process of its own. A failure names the call that was under way."""

    def sweep(name, entry):
        if entry.toolkit == "tk":
            request.getfixturevalue("x_display")
        journal = tmp_path / "journal"
        journal.write_text("loading")
        program = f"""if True:
            import sys, sim
            sim.install()
            sys.path[:0] = "tests", "tests/sweep"
            import catalogue, rig, sweeps
            rig.run(sweeps.{name}, catalogue.CATALOGUE[{CATALOGUE.index(entry)}], {str(journal)!r})
        """
        finished = subprocess.run(
            [sys.executable, "-c", program],
            cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            # What waits in malloc's caches would count as memory in use.
            env=dict(os.environ, GLIBC_TUNABLES="glibc.malloc.tcache_count=0"),
        )
        if finished.returncode != 0:
            call = journal.read_text().splitlines()[0]
            hung = finished.returncode == -signal.SIGALRM
            ending = "hung" if hung else f"ended the process with status {finished.returncode}"
            pytest.fail(f"{call}: {ending}\n{last_words(finished.stderr)}", pytrace=False)

    return sweep


def test_the_catalogue_has_every_module_and_every_public_class():
    assert len(sim.module_names()) == 58
    assert sorted({entry.module for entry in CATALOGUE}) == sim.module_names()
    listed = {getattr(sim.load(entry.module), entry.name) for entry in CATALOGUE}
    public = {
        found
        for module in map(sim.load, sim.module_names())
        for name, found in vars(module).items()
        if isinstance(found, type) and not name.startswith("_") and operations_of(found)
    }
    assert public == listed


@each_entry
def test_hostile_arguments(sweep, entry):
    sweep("hostile_arguments", entry)


@pytest.mark.parametrize("entry", [each for each in CATALOGUE if not each.toolkit], ids=str)
def test_a_pin_or_bus_that_fails_at_each_call_in_turn(sweep, entry):
    sweep("failing_hardware", entry)


@each_entry
def test_creating_and_releasing_leaves_nothing_behind(sweep, entry):
    sweep("create_and_release", entry)
