import tkinter

import pytest
import utils


class Canvas:
    def bbox(self, item):
        return 10, 10, 50, 30


@pytest.mark.parametrize(
    "name, with_item, without_item, anchor",
    [
        ("TopLeft", (0, 0), (0, 0), tkinter.NW),
        ("TopCenter", (80.5, 0), (100.5, 0), tkinter.N),
        ("TopRight", (156, 0), (199, 0), tkinter.NE),
        ("MiddleLeft", (0, 40.0), (0, 50.0), tkinter.W),
        ("MiddleCenter", (80.5, 40.0), (100.5, 50.0), tkinter.CENTER),
        ("MiddleRight", (156, 40.0), (199, 50.0), tkinter.E),
        ("BottomLeft", (0, 100), (0, 100), tkinter.SW),
        ("BottomCenter", (80.5, 80), (100.5, 100), tkinter.S),
        ("BottomRight", (156, 80), (199, 100), tkinter.SE),
    ],
)
def test_coordinates(name, with_item, without_item, anchor):
    # Compared as texts, which tells 40 from 40.0.
    assert repr(utils.calculate_coords(Canvas(), 1, name, 201, 100)) == repr((with_item, anchor))
    assert repr(utils.calculate_coords(None, None, name, 201, 100)) == repr((without_item, anchor))


def test_coordinates_that_cannot_be_computed():
    assert utils.calculate_coords(None, None, "TopLeft") is None
    assert utils.calculate_coords(Canvas(), 1, "topleft", 200, 100) is None
    assert utils.calculate_coords(Canvas(), 1, None, 200, 100) is None
    for alignment in (3, "TopRight"):
        with pytest.raises(TypeError):
            utils.calculate_coords(Canvas(), 1, alignment)


def test_colours():
    for color, converted in [
        ("rgba(255, 128, 0, 0.5)", "#ff8000"),
        ("rgba(300,0,0,x)", "#12c0000"),
        ("#12345678", "#123456"),
        ("red", "red"),
        ("größeres", "größere"),
    ]:
        assert utils.rgba_to_rgb(color) == converted
    for color in ("rgba", "rgba(1,2,3)", "rgba(1.5,2,3,1)"):
        with pytest.raises(ValueError):
            utils.rgba_to_rgb(color)


def test_the_sink_takes_the_place_of_a_stream(capsys):
    print("unseen", file=utils.DevNull())
    assert capsys.readouterr().out == ""
