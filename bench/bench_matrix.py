"""What a scroll tick adds to the driver's own work."""

from figures import Figure, time_ratio
from LiveLedMatrix import LedMatrix
from PyQt5.QtCore import QCoreApplication
from sim import spi


class Deaf:
    receive = len  # takes no time, which would flatter the ratio


def measure():
    _application = QCoreApplication([])
    spi.attach(0, 0, Deaf())
    matrix = LedMatrix("spi", 32, 8, mosi_pin=10, sclk_pin=11, cs_pin=8)
    matrix.scroll_text("THE QUICK BROWN FOX", loop=True)
    for _ in range(40):
        matrix._scroll_step()
    names = {"matrix": matrix, "driver": matrix._backend._device, "frame": matrix._frame.copy()}
    ratio = time_ratio("matrix._scroll_step()", "driver.display(frame)", 50, names=names)
    yield Figure("a 32x8 scroll tick, against the driver's `display`", ratio, "×", at_most=1.25)
