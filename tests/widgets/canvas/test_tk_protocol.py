import math
import tkinter

import pytest
from tk_widgets import BLUE, GREY, box, loader, picker, track_bar, video

DESIGN_TIME = {
    loader: dict(
        loaderStyle="Ring", gifImage="wait.gif", type="loader", posX=10, posY=0, width=100,
        height=120, zIndex=2,
    ),
    track_bar: dict(
        backColor=GREY, foreColor=BLUE, minimum=0, maximum=100, step=10, value=0, type="slider",
        posX=10, posY=0, width=220, height=30, zIndex=2,
    ),
    picker: dict(backColor="dark orange", type="picker", zIndex=2),
}  # fmt: skip


def refusal(operation, *arguments):
    with pytest.raises(Exception) as raised:
        operation(*arguments)
    assert raised.type is Exception
    return str(raised.value)


@pytest.mark.parametrize("create", DESIGN_TIME)
def test_supported_names_are_stored_and_others_are_refused_after_the_store(tk_root, create):
    widget = create(tk_root)
    for name, first in DESIGN_TIME[create].items():
        assert widget.get_property(name) == first
        widget.set_property(name, 50)
        assert widget.get_property(name) == 50
    widget.set_property("id", "other")
    assert widget.get_property("id") == "w1"
    for value in (1, 2):
        assert refusal(widget.set_property, "glow", value) == "Property glow is not supported"
        assert widget.properties["glow"] == value


def test_what_is_only_recorded(tk_root):
    spinner, bar, swatch = loader(tk_root), track_bar(tk_root), picker(tk_root)
    spinner.set_property("width", 50)
    bar.set_property("maximum", 50)
    swatch.set_property("backColor", "red")
    assert (box(spinner.loader)[2], bar.maximum, swatch["bg"]) == (100, 100, "dark orange")
    for widget in (spinner, swatch):
        assert refusal(widget.set_property, "value", 1) == "Property value is not supported"


def test_paths(tk_root):
    bar = track_bar(tk_root)
    bar.set_property("backColor", {"dark": {}})
    bar.set_property("backColor/dark/top", 1)
    bar.set_property("backColor/", 2)
    assert bar.properties["backColor"] == {"dark": {"top": 1}, "": 2}

    bar.properties["posX"] = {"a": {}}
    message = refusal(bar.set_property, "posX/a/b", 3)
    assert message == "Sub-property b is not supported for property posX"
    assert (bar.get_property("posX/a/b"), bar.pos_x) == (3, 10)

    for path, error, text in [
        ("no/a", KeyError, "^'no'$"),
        ("backColor/no/a", KeyError, "^'no'$"),
        ("step/a", TypeError, "int"),
    ]:
        with pytest.raises(error, match=text):
            bar.set_property(path, 1)
        with pytest.raises(error, match=text):
            bar.get_property(path)


def test_the_last_step_alone_sets_members_and_only_checks_the_tree(tk_root):
    bar = track_bar(tk_root)
    process = bar.process_set_property
    process("type", {})
    process("type", 1, sub_property="a")
    process("step", 99)
    assert (bar.type, bar.get_property("step")) == ({"a": 1}, 10)
    assert refusal(process, 7, 1) == "Property 7 is not supported"
    assert refusal(process, "step", 1, 8) == "Sub-property 8 is not supported for property step"


def stacked(create, root):
    """A component with the number 2, and the widget that stands for it among its siblings."""
    component = create(root)
    widget = getattr(component, "loader", None) or getattr(component, "video_frame", component)
    widget.place_configure(x=0, y=0)
    return component, widget


def add_siblings(widget, *places):
    """Canvases, since their `lower` is not the one that restacks them."""
    siblings = []
    for y, z_index in places:
        siblings.append(tkinter.Canvas(widget.master))
        siblings[-1].place(x=0, y=y)
        if z_index is not None:
            siblings[-1].zIndex = z_index
    widget.update()
    return siblings


def from_the_front(widget):
    return widget.master.winfo_children()[::-1]


@pytest.mark.parametrize("create", [loader, track_bar, picker, video])
def test_greater_numbers_end_directly_behind_and_the_rest_go_by_height(tk_root, create):
    component, widget = stacked(create, tk_root)
    three, five, equal, plain = add_siblings(widget, (25, 3), (20, 5), (10, 2), (10, None))
    component.set_zindex()
    assert from_the_front(widget) == [widget, five, three, equal, plain]


def test_placing_restacks_by_the_current_number(tk_root):
    spinner, canvas = stacked(loader, tk_root)
    plain, five = add_siblings(canvas, (10, None), (20, 5))
    spinner.place(x=5)
    assert from_the_front(canvas) == [canvas, five, plain]
    spinner.set_property("zIndex", 9)
    spinner.place(x=6)
    assert from_the_front(canvas) == [canvas, plain, five]

    swatch = picker(tk_root)
    swatch.display_color_picker(0, 0, 10, 10)
    assert from_the_front(canvas) == [canvas, swatch, five, plain]


@pytest.mark.parametrize(
    "create, show",
    [
        (picker, lambda swatch, y: swatch.display_color_picker(0, y, 40, 40)),
        (loader, lambda spinner, y: spinner.place(x=0, y=y)),
    ],
)
def test_a_placement_stacks_by_where_it_puts_the_widget_not_where_it_was(tk_root, create, show):
    higher, lower = create(tk_root), create(tk_root)
    show(higher, 50)
    tk_root.update()
    show(lower, 60)
    widgets = [getattr(component, "loader", component) for component in (higher, lower)]
    assert from_the_front(widgets[0]) == widgets


@pytest.mark.parametrize(
    "size, error",
    [(100_000, ValueError), ("1000i", ValueError), (math.nan, ValueError), ("2i", ValueError),
     ("abc", tkinter.TclError)],
)  # fmt: skip
def test_a_refused_size_is_not_kept(tk_root, size, error):
    bar = track_bar(tk_root)
    for store in (bar.set_property, bar.process_set_property):
        for name in ("width", "height"):
            with pytest.raises(error, match=f"^{name} must be|^bad screen distance"):
                store(name, size)
    assert (bar.get_property("width"), bar.get_property("height")) == (220, 30)
    bar.set_property("posX", 5)  # which places the frame anew, with the size that is kept
    assert (box(bar.master), box(bar)) == ((5, 0, 220, 30), (0, 0, 220, 30))
    bar.event_generate("<Button-1>", x=115, y=3)
    assert bar.value == 52.5  # the thumb still travels the width that is shown
