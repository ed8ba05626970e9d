"""The I2C bus, as the parts wired to it see it."""

import errno
import os

import sim

_parts = {}


def attach(address, part):
    """Wires a part to the bus. One that takes plain writes has `receive(data)`."""
    _parts[address] = part
    return part


def detach(address):
    del _parts[address]


def answers(address):
    return address in _parts


def part_at(address):
    """Fails as a transfer does that nothing acknowledges."""
    if address not in _parts:
        raise OSError(errno.EREMOTEIO, os.strerror(errno.EREMOTEIO))
    return _parts[address]


@sim.on_reset
def _unwire():
    _parts.clear()
