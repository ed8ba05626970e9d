"""A package that holds the built modules and `perilink`, as the host's does.

The LCD module loads only as a member of one:

    from sim.host_package.LiveLCD import LiveLCD
"""

import sys

import sim

sim.install()

import perilink.i2c_bus_manager

__path__ = [str(sim.MODULES)]

# The same modules under a second name, so that there is one bus manager with one set of claims.
for _module in (perilink, perilink.i2c_bus_manager):
    sys.modules[f"{__name__}.{_module.__name__}"] = _module
