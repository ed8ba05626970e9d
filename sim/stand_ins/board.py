"""Stands in for the board layer's pin names."""

from sim import pins


class Pin:
    def __init__(self, number):
        self.id = number

    def __repr__(self):
        return f"board.D{self.id}"


globals().update({f"D{number}": Pin(number) for number in range(pins.COUNT)})
SDA, SCL = globals()["D2"], globals()["D3"]


def SPI():
    import busio  # which imports this module

    return busio.SPI()
