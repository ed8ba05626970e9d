"""The SPI buses, as the parts wired to them see them."""

import errno
import os

import sim

_parts = {}


def attach(bus, chip_select, part):
    """Wires a part, whose `receive(data)` gets the bytes of each transfer."""
    _parts[bus, chip_select] = part
    return part


def part_at(bus, chip_select):
    """Fails as opening a device does that the Pi does not have."""
    if (bus, chip_select) not in _parts:
        raise OSError(errno.ENOENT, os.strerror(errno.ENOENT))
    return _parts[bus, chip_select]


@sim.on_reset
def _unwire():
    _parts.clear()
