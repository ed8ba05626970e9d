"""Each module stands alone."""

import ast
import subprocess

import pytest
import sim
from support import run_host

each_module = pytest.mark.parametrize("name", sim.module_names())

LOAD = """
import sys
from importlib.machinery import ModuleSpec

module = sim.load(name)
ours = [each for each in list(sys.modules.values())
        if str(getattr(each, "__file__", "")).startswith(str(sim.MODULES))]
assert ours == [module], f"it loaded {ours}"

# From here on imports are served from those already made, so only the module's own are asked for.
loaded = {key: each for key, each in sys.modules.items() if each is not module}
asked = set()

class Finder:
    def find_spec(wanted, *_):
        if wanted in loaded:
            asked.add(wanted)
            if wanted == missing.name:
                raise missing
            return ModuleSpec(wanted, Finder)

    create_module = lambda spec: loaded[spec.name]
    exec_module = id

def outcome_without(wanted):
    global missing
    missing = ModuleNotFoundError(f"No module named {wanted!r}", name=wanted)
    for key in set(sys.modules) - {"builtins", "sys", "_io", "sim", "sim.host_package"}:
        del sys.modules[key]
    try:
        sim.load(name)
    except Exception as error:
        if error is missing:
            return "raises it"
        return "explains it" if error.__cause__ is missing else repr(error)
    return "loads"

sys.meta_path.insert(0, Finder)
assert outcome_without("nothing") == "loads" and asked
outcomes = {wanted: outcome_without(wanted) for wanted in sorted(asked)}
sys.modules.update(loaded)
print({wanted: outcome for wanted, outcome in outcomes.items() if outcome != "raises it"})
"""

WITHOUT_GPIO = {"RPi": "loads", "RPi.GPIO": "loads"}
EXCEPTIONS = {
    "LiveKy023Sensor": WITHOUT_GPIO,
    "LiveRgbLed": WITHOUT_GPIO,
    "LiveLedMatrix": {"PIL": "explains it"},
}


@each_module
def test_a_module_loads_alone_and_passes_on_the_error_of_a_missing_import(name):
    printed = run_host(f"name = {name!r}" + LOAD).stdout
    assert ast.literal_eval(printed.splitlines()[-1]) == EXCEPTIONS.get(name, {})


@each_module
def test_a_module_exports_only_its_init_function(name):
    [path] = sim.MODULES.glob(f"{name}.*.so")
    symbols = subprocess.check_output(["nm", "--dynamic", "--defined-only", path], text=True)
    assert [line.split()[-1] for line in symbols.splitlines()] == [f"PyInit_{name}"]
