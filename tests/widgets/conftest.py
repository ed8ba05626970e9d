import importlib
import inspect

import pytest
from support import WIDGET_DESIGN


@pytest.fixture
def place(window):
    """Shows a new widget on the window: `place("LiveLabel", text="Hi")`."""

    def place(name, parent=window, **changes):
        widget_class = getattr(importlib.import_module(name), name)
        _, *parameters = inspect.signature(widget_class).parameters
        design = {key: WIDGET_DESIGN[key] for key in parameters if key != "rowCol"}
        widget = widget_class(parent, **{**design, **changes})
        widget.show()
        return widget

    return place


@pytest.fixture
def colour_at():
    return lambda widget, x, y: widget.grab().toImage().pixelColor(x, y).name()
