"""Sizes that X cannot show. X answers one by ending the process, so the trials run in processes of
their own."""

import subprocess
import sys
import textwrap

import pytest
from LivePanel import LivePanel
from support import ROOT, run_host

# Tk draws a canvas through a pixmap 30 pixels larger on each side, and X takes no side above 32767.
LARGEST_CANVAS, LARGEST_WINDOW = 32707, 32767


def measured_by_tk(widget):
    """The sizes that Tk's measure is asked for on the widget."""
    asked = []
    for name in ("winfo_fpixels", "winfo_pixels"):
        measure = getattr(widget, name)
        setattr(widget, name, lambda size, measure=measure: asked.append(size) or measure(size))
    return asked


def test_a_number_of_pixels_is_judged_without_asking_tk(tk_root):
    panel = LivePanel(tk_root, 3, "#ff8000", 200, 100, "panel", 0, 0, "", 4)
    asked = measured_by_tk(panel)
    panel.set_property("posX", 6)
    panel.set_property("width", 300)
    panel.set_property("height", 150.6)
    panel.update()
    assert (asked, panel.winfo_width(), panel.winfo_height()) == ([], 300, 151)
    panel.set_property("width", "2i")
    assert "2i" in asked


@pytest.mark.parametrize("widget, side", [("Canvas", LARGEST_CANVAS), ("Label", LARGEST_WINDOW)])
def test_x_ends_the_process_one_pixel_beyond_the_largest_side(x_display, widget, side):
    program = f"""
        import tkinter
        root = tkinter.Tk()
        tkinter.{widget}(root, highlightthickness=0, bd=0).place(width={side + 1}, height=10)
        root.update()
    """
    finished = subprocess.run(
        [sys.executable, "-c", textwrap.dedent(program)], capture_output=True, text=True, timeout=60
    )
    assert finished.returncode != 0 and "BadAlloc" in finished.stderr


def test_every_widget_is_shown_up_to_its_largest_side_as_tk_measures_it_and_refused_beyond(
    x_display,
):
    run_host(
        f"""
        import sys, tkinter
        sys.path.append({str(ROOT / "tests/widgets/canvas")!r})
        from LiveLayout import LiveLayout
        from LivePanel import LivePanel
        from tk_widgets import loader, picker, track_bar, video

        root = tkinter.Tk()
        root.geometry("640x480+0+0")


        def shown_video(master=root, cell=None, **size):
            film = video(master, cell, **size)
            film.load()
            if cell is None:
                film.pack()


        def panel(width=200, height=100, cell=None):
            return LivePanel(root, 3, "#ff8000", width, height, "panel", 0, 0, "", 4, cell)


        def layout(width=200, height=100, master=root, cell=None):
            return LiveLayout(master, "grid", "#ff8000", width, height, 0, 0, cell)


        # What it is, the largest side that it takes, how it is given a size, whether it takes Tk's units.
        SIZED = [
            ("a new track bar", {LARGEST_CANVAS}, lambda **size: track_bar(root, **size), False),
            ("a track bar's property", {LARGEST_CANVAS},
             lambda **size: track_bar(root).set_property(*size.popitem()), False),
            ("a new spinner", {LARGEST_CANVAS}, lambda **size: loader(root, **size), True),
            ("a spinner's place", {LARGEST_CANVAS}, lambda **size: loader(root).place(**size), True),
            ("a new video", {LARGEST_WINDOW}, shown_video, True),
            ("a new gridded video", {LARGEST_WINDOW},
             lambda **size: shown_video(cell=(0, 0), **size), True),
            ("a new gridded video with no master", {LARGEST_WINDOW},
             lambda **size: shown_video(master=None, cell=(0, 0), **size), True),
            ("a colour picker's display", {LARGEST_WINDOW}, lambda **size:
             picker(root).display_color_picker(0, 0, **{{"width": 10, "height": 10, **size}}), True),
            ("a colour picker's place", {LARGEST_WINDOW}, lambda **size: picker(root).place(**size),
             True),
            ("a new panel", {LARGEST_WINDOW}, panel, True),
            ("a panel's property", {LARGEST_WINDOW},
             lambda **size: panel().set_property(*size.popitem()), True),
            ("a new layout", {LARGEST_WINDOW}, layout, True),
            ("a layout's property", {LARGEST_WINDOW},
             lambda **size: layout().set_property(*size.popitem()), True),
            ("a new gridded layout with no master", {LARGEST_WINDOW},
             lambda **size: layout(master=None, cell=(0, 0), **size), True),
            ("a gridded panel's new size", {LARGEST_WINDOW},
             lambda **size: panel(cell=(0, 0)).process_set_property(*size.popitem()), True),
        ]  # fmt: skip

        for name, largest, give, takes_units in SIZED:
            for side in ("width", "height"):
                # Tk rounds to the nearest pixel, and "1i" is an inch of the screen.
                for size in [largest, largest + 0.4] + ["1i"] * takes_units:
                    print(f"{{name}}: {{side}} {{size!r}}", file=sys.stderr, flush=True)
                    give(**{{side: size}})
                    root.update()
                for size in (largest + 0.5, largest + 1, "1000i"):
                    try:
                        give(**{{side: size}})
                    except ValueError as refusal:
                        assert str(refusal) == f"{{side}} must be at most {{largest}} pixels"
                    else:
                        raise AssertionError(f"{{name}} took the {{side}} {{size!r}}")
                    root.update()
                for child in root.winfo_children():
                    child.destroy()
        """
    )


def test_a_relative_size_is_judged_by_the_size_that_it_gives_now(x_display):
    run_host(
        f"""
        import sys, tkinter
        sys.path.append({str(ROOT / "tests/widgets/canvas")!r})
        from tk_widgets import loader, picker

        root = tkinter.Tk()
        root.geometry("640x480+0+0")
        root.update()
        spinner = loader(root)  # placed 100 x 120
        # Not laid out yet, the frame has the size that it asks for.
        new_frame = tkinter.Frame(root, width=640, height=100)
        new_frame.place(x=0, y=0)

        def placing(component, **options):
            return lambda: component.place(**options)


        # What is done, the largest side of the widget that it places, the side refused or None.
        PLACEMENTS = [
            (placing(loader(new_frame), relwidth=60), {LARGEST_CANVAS}, "width"),
            (placing(spinner, relwidth=0.5), {LARGEST_CANVAS}, None),
            (placing(spinner, width=32400), {LARGEST_CANVAS}, "width"),  # and half of 640
            (placing(spinner, width=32387), {LARGEST_CANVAS}, None),
            (placing(spinner, relwidth=""), {LARGEST_CANVAS}, None),
            (placing(spinner, x=0, y=0, relwidth=60), {LARGEST_CANVAS}, "width"),  # and 32387
            (placing(spinner, width=32700, relwidth=0.1), {LARGEST_CANVAS}, "width"),
            (placing(spinner, relheight=80, width=10), {LARGEST_CANVAS}, "height"),
            (placing(spinner, relheight=0.5), {LARGEST_CANVAS}, None),
            (placing(picker(root), relwidth=102.4, height=10), {LARGEST_WINDOW}, "width"),
            (placing(picker(root), relwidth=1, height=10), {LARGEST_WINDOW}, None),
            # The spinner starts at the 100 pixels that it was made with, and keeps the 51 x 640.
            (placing(spinner, width=10, relwidth=51), {LARGEST_CANVAS}, None),
            (spinner.loader.start, {LARGEST_CANVAS}, "width"),
        ]
        for number, (act, largest, refused_side) in enumerate(PLACEMENTS):
            print(f"placement {{number}}", file=sys.stderr, flush=True)
            try:
                act()
            except ValueError as refusal:
                assert str(refusal) == f"{{refused_side}} must be at most {{largest}} pixels"
            else:
                assert refused_side is None, f"placement {{number}} was not refused"
            root.update()
        assert (spinner.loader.winfo_width(), spinner.loader.winfo_height()) == (10 + 32640, 360)
        """
    )
