"""Stands in for the kernel's SPI devices."""

import errno
import os

from sim import spi


class SpiDev:
    def __init__(self):
        self._part = None

    def open(self, bus, device):
        self._part = spi.part_at(bus, device)

    def writebytes(self, values):
        if self._part is None:
            raise OSError(errno.EBADF, os.strerror(errno.EBADF))
        self._part.receive(bytes(values))

    def close(self):
        self._part = None
