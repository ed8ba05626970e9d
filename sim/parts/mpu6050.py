"""The MPU-6050 accelerometer and gyroscope."""

from sim import i2c


class Mpu6050:
    """It measures nothing until it has been woken and configured since its last reset."""

    def __init__(self, acceleration=(0.0, 0.0, 1.0), rotation=(0.0, 0.0, 0.0), celsius=25.0):
        self.acceleration = acceleration
        self.rotation = rotation
        self.celsius = celsius
        self.reset()
        i2c.attach(0x68, self)

    def reset(self):
        self.awake = False
        self._configured = set()

    def configure(self, quantity):
        if self.awake:
            self._configured.add(quantity)

    def measure(self, quantity):
        return getattr(self, quantity) if quantity in self._configured else (0.0, 0.0, 0.0)
