"""Stands in for the host's bus manager."""

import threading

import board
import busio
import sim
from sim import i2c
from sim.parts.ads1115 import FULL_SCALE_VOLTS

_CONVERTER_ADDRESSES = range(0x48, 0x4C)


class _Reader:
    def __init__(self, address, gain):
        self._address = address
        self._gain = gain

    def read_adc(self, channel):
        return i2c.part_at(self._address).measure(channel, self._gain)


class I2CBusManager:
    _bus = busio.I2C(board.SCL, board.SDA)
    _claims_lock = threading.RLock()  # a destructor may release a claim in the middle of another
    _claimed_addrs = set()
    _claimed_channels = set()
    _locks = {}

    @classmethod
    def get_bus(cls):
        return cls._bus

    @classmethod
    def get_addr_lock(cls, address):
        return cls._locks.setdefault(address, threading.Lock())

    @classmethod
    def claim_address(cls, address):
        return cls._claim(cls._claimed_addrs, address)

    @classmethod
    def release_address(cls, address):
        cls._claimed_addrs.discard(address)

    @classmethod
    def validate_ads_gain(cls, gain):
        if gain not in FULL_SCALE_VOLTS:
            raise ValueError(f"Invalid ADS1115 gain: {gain}")

    @classmethod
    def ensure_ads_present(cls, address):
        if not i2c.answers(address):
            raise RuntimeError(f"No ADS1115 at {address:#x}")
        return int(address)

    @classmethod
    def get_ads_wrapper(cls, address, gain):
        return _Reader(address, gain), cls.get_addr_lock(address)

    @classmethod
    def get_available_channel(cls, gain):
        for address in filter(i2c.answers, _CONVERTER_ADDRESSES):
            for channel in range(4):
                if cls.claim_ads_channel(address, channel):
                    return _Reader(address, gain), address, channel
        raise RuntimeError("No free ADS1115 channel")

    @classmethod
    def claim_ads_channel(cls, address, channel):
        return cls._claim(cls._claimed_channels, (address, channel))

    @classmethod
    def release_ads_channel(cls, address, channel):
        cls._claimed_channels.discard((address, channel))

    @classmethod
    def _claim(cls, claims, claim):
        with cls._claims_lock:
            free = claim not in claims
            claims.add(claim)
            return free


@sim.on_reset
def _forget():
    I2CBusManager._claimed_addrs.clear()
    I2CBusManager._claimed_channels.clear()
    I2CBusManager._locks.clear()
