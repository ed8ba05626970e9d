import math
import tkinter

import pytest
from LiveLayout import LiveLayout
from LivePanel import LivePanel

ORANGE = "rgba(255,128,0,1)"


def panel(root, cell=None):
    return LivePanel(root, 3, ORANGE, 200, 100, "panel", 10, 20, "", 4, cell)


def layout(root, cell=None):
    return LiveLayout(root, "grid", ORANGE, 200, 100, 10, 20, rowCol=cell)


def box(frame):
    frame.update()
    return frame.winfo_x(), frame.winfo_y(), frame.winfo_width(), frame.winfo_height()


def cell(frame):
    return frame.grid_info()["column"], frame.grid_info()["row"]


def test_a_placed_panel_follows_its_properties(tk_root):
    frame = panel(tk_root)
    assert (box(frame), frame["bg"], frame.back_color) == ((10, 20, 200, 100), "#ff8000", "#ff8000")
    for name, value in [("width", 250), ("pos_y", 80), ("back_color", "rgba(0,0,255,1)")]:
        frame.set_property(name, value)
        assert frame.get_property(name) == value
    assert (box(frame), frame["bg"], frame.zIndex) == ((10, 80, 250, 100), "#0000ff", 4)


def test_a_gridded_panel_moves_by_its_grid_keys_until_it_is_displayed(tk_root):
    frame = panel(tk_root, (1, 2))
    assert (cell(frame), frame["width"]) == ((1, 2), 0)
    frame.set_property("pos_x", 40)
    frame.set_property("row", 3)
    frame.set_property("col", 5)
    assert (cell(frame), frame.rowCol) == ((5, 3), (1, 2))
    frame.display()
    assert box(frame) == (40, 20, 200, 100)


def test_a_layout_is_placed_anew_only_by_display_and_does_not_jump_back(tk_root):
    frame = layout(tk_root)
    frame.set_property("width", 300)
    frame.set_property("pos_x", 30)
    frame.set_property("back_color", "rgba(0,0,255,1)")
    assert box(frame) == (30, 20, 200, 100)
    frame.display()
    assert (box(frame), frame["bg"], frame.backColor) == ((30, 20, 300, 100), "#0000ff", "#0000ff")
    frame.set_property("rowCol", (2, 1))
    frame.display()
    assert (cell(frame), frame["width"]) == ((2, 1), 300)


def test_paths(tk_root):
    frame = panel(tk_root)
    frame.set_property("textFont/textAlign", "TopLeft")
    assert frame.get_property("textFont/textAlign") == frame.textFont["textAlign"] == "TopLeft"
    for path, error in [("border/a/b", ValueError), ("no/a", AttributeError), ("id/a", TypeError)]:
        with pytest.raises(error):
            frame.set_property(path, 1)
        with pytest.raises(error):
            frame.get_property(path)
    with pytest.raises(KeyError, match="imageName"):
        frame.get_property("image/imageName")


@pytest.mark.parametrize("create", [panel, layout])
def test_a_property_cannot_replace_what_the_frame_needs(tk_root, create):
    frame = create(tk_root)
    for name in ("size", "master", "place", "tk", "display", "set_property"):
        with pytest.raises(AttributeError):
            frame.get_property(name)
        frame.set_property(name, 5)
        assert frame.get_property(name) == 5
    frame.display()
    assert frame.master is tk_root and box(frame) == (10, 20, 200, 100)


@pytest.mark.parametrize("create", [panel, layout])
def test_a_refused_size_is_not_kept(tk_root, create):
    frame = create(tk_root)
    for name in ("width", "height"):
        for size, error in [(40_000, ValueError), (math.inf, ValueError), ("1000i", ValueError),
                            ("abc", tkinter.TclError)]:  # fmt: skip
            with pytest.raises(error, match=f"^{name} must be at most 32767 pixels$|^bad screen"):
                frame.set_property(name, size)
    assert (frame.get_property("width"), frame.get_property("height")) == (200, 100)
    frame.set_property("text", "after")  # which places a panel anew, with the size that is kept
    frame.display()
    assert box(frame) == (10, 20, 200, 100)
    frame.set_property("width", math.nan)  # which Tk takes, as 0
    assert math.isnan(frame.width)
