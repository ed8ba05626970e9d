"""Stands in for the host's utilities."""

RESOURCES_DIR = ""


def _channels(color):
    """Red, green and blue from 0 to 255, and alpha from 0 to 1."""
    if color.startswith("rgba("):
        red, green, blue, alpha = color[5:-1].split(",")
        return int(red), int(green), int(blue), float(alpha)
    if not color.startswith("#") or len(color) not in (7, 9):
        raise ValueError(f"not a colour: {color!r}")
    red, green, blue, alpha = bytes.fromhex(color[1:].ljust(8, "f"))
    return red, green, blue, round(alpha / 255, 2)


def color_to_rgba(color):
    red, green, blue, alpha = _channels(color) if color else (0, 0, 0, 0)
    return f"rgba({red}, {green}, {blue}, {round(alpha * 255)})"


def rgba_to_rgb(color):
    return "#{:02x}{:02x}{:02x}".format(*_channels(color)[:3])


def calculate_coords(*arguments):
    raise NotImplementedError("the modules need this name, and never call it")
