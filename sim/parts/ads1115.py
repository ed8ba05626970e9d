"""The ADS1115 analog-to-digital converter."""

from sim import i2c

FULL_SCALE_VOLTS = {2 / 3: 6.144, 1: 4.096, 2: 2.048, 4: 1.024, 8: 0.512, 16: 0.256}
FULL_SCALE_COUNTS = 32767


class Ads1115:
    """`volts[channel]` is what lies at an input: a number, or a function that gives one."""

    def __init__(self, address=0x48, volts=(0.0, 0.0, 0.0, 0.0)):
        self.volts = list(volts)
        i2c.attach(address, self)

    def measure(self, channel, gain):
        if channel not in range(4):
            raise ValueError(f"no channel {channel}")
        level = self.volts[channel]
        limit = FULL_SCALE_VOLTS[gain]
        return max(-limit, min(float(level() if callable(level) else level), limit))

    def counts(self, channel, gain):
        return round(self.measure(channel, gain) / FULL_SCALE_VOLTS[gain] * FULL_SCALE_COUNTS)
