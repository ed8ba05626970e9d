"""What the GPIO layer keeps to itself, for tests to see. A Pi's layer shows none of it."""


def warnings_enabled():
    """Whether the layer gives its warnings, as `setwarnings` last decided."""
    from RPi import GPIO

    return GPIO._warnings_enabled
