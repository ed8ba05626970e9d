import importlib
import inspect

import pytest

# One design for all the Qt widgets. Each constructor takes the names that it has.
DESIGN = dict(
    id=1, type="widget", zIndex=2, pos_x=10, pos_y=20, width=120, height=40,
    back_color="#2060c0", fore_color="#ffffff", font_color_opacity=1,
    border_enabled=True, border_size=2, border_color="#102040",
    border_radius_enabled=False, tl=1, tr=2, bl=3, br=4,
    text_font="DejaVu Sans", text_font_align="MiddleLeft", text_size=14,
    is_text_bold=True, is_text_italic=False, is_text_underline=False,
    text="Hello", text_value="Hello", text_items=None, bgImageName="",
    read_only=False, password_char="", right_to_left=False,
    checked=False, check_state="Unchecked", radioGroupId=None,
    togglerBackColorOn="#00ff00", togglerBackColorOff="#ff0000", backColorTwo="#004000",
    value=10, minimum=0, maximum=100, step=1, dateTimeValue="2024-02-29T13:45:10",
)


@pytest.fixture
def place(window):
    """Shows a new widget on the window: `place("LiveLabel", text="Hi")`."""

    def place(name, parent=window, **changes):
        widget_class = getattr(importlib.import_module(name), name)
        _, *parameters = inspect.signature(widget_class).parameters
        design = {key: DESIGN[key] for key in parameters if key != "rowCol"}
        widget = widget_class(parent, **{**design, **changes})
        widget.show()
        return widget

    return place


@pytest.fixture
def colour_at():
    return lambda widget, x, y: widget.grab().toImage().pixelColor(x, y).name()
