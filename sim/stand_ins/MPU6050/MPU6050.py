"""Stands in for the motion sensor's driver."""

from sim import i2c


class MPU6050:
    def __init__(self, address):
        self._address = address

    @property
    def _chip(self):
        return i2c.part_at(self._address)

    def reset(self):
        self._chip.reset()

    def power_manage(self):
        self._chip.awake = True

    def gyro_config(self):
        self._chip.configure("rotation")

    def accel_config(self):
        self._chip.configure("acceleration")

    def read_accelerometer(self):
        return self._chip.measure("acceleration")

    def read_gyroscope(self):
        return self._chip.measure("rotation")

    def get_temperature(self):
        return self._chip.celsius
