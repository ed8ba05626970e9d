"""A simulated Raspberry Pi, for running the modules where there is none.

    pins, i2c    the header and the bus, seen from the side of what is wired to them
    gpio_layer   what the GPIO layer keeps to itself
    clock        the parts' time, which also passes in sleeps that are skipped
    host_package the modules as members of a package, which is how the LCD has to be loaded
    parts/       simulated parts
    stand_ins/   the host's packages and the drivers, under their own import names
    fallbacks/   Tk add-ons, used only where the real one is missing
"""

import importlib
import os
import sys
from pathlib import Path

_HERE = Path(__file__).resolve().parent
MODULES = Path(os.environ.get("LIVE_MODULES", _HERE.parent / "build" / "modules")).resolve()

_resets = []


def install():
    """Makes the built modules importable, with simulated pins even on a real Pi: the stand-ins come
    ahead of all else on the path, the real GPIO layer too, however often this is called."""
    stand_ins, fallbacks = str(_HERE / "stand_ins"), str(_HERE / "fallbacks")
    sys.path[:] = [stand_ins] + [entry for entry in sys.path if entry != stand_ins]
    if str(MODULES) not in sys.path:
        sys.path.insert(1, str(MODULES))
    if fallbacks not in sys.path:
        sys.path.append(fallbacks)


def module_names():
    """The names of all built modules."""
    return sorted(path.name.partition(".")[0] for path in MODULES.glob("*.so"))


def load(name):
    """Imports a built module as the host does: by its name, and the LCD from inside a package."""
    return importlib.import_module(f"sim.host_package.{name}" if name == "LiveLCD" else name)


def on_reset(forget):
    """Decorates a function that returns some simulated state to how it is at power-on."""
    _resets.append(forget)
    return forget


def reset():
    for forget in _resets:
        forget()
