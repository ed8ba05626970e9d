import tkinter

import pytest
from LiveLoader import BaseLoader, create_loader
from support import raising, wait_until
from tk_widgets import box, cell, coordinates, loader


def timers(root):
    return list(root.tk.splitlist(root.tk.call("after", "info")))


def arcs(canvas):
    return [
        (float(canvas.itemcget(item, "start")), float(canvas.itemcget(item, "extent")))
        for item in canvas.find_all()
    ]


def run_until(root, condition):
    wait_until(lambda: root.update() or condition())


@pytest.mark.parametrize(
    "style, first, second",
    [
        ("Ring", [(0, 180)], [(5, 180)]),
        ("DualRing", [(0, 90), (180, 90)], [(5, 90), (185, 90)]),
        ("Circle", [(0, 359)], [(5, 359)]),
    ],
)
def test_the_arcs_turn_once_in_72_ticks(tk_root, style, first, second):
    spinner = loader(tk_root, style).loader
    assert (type(spinner).__name__, arcs(spinner)) == (style + "Loader", first)
    assert coordinates(spinner)[-1] == [10, 10, 90, 90]
    assert spinner.itemcget("all", "style") == "arc"
    spinner.update_spinner()
    assert arcs(spinner) == second
    for _ in range(71):
        spinner.update_spinner()
    assert (arcs(spinner), spinner.angle, timers(tk_root)) == (first, 5, [spinner.after_id])


def test_the_timer_centres_the_bars_once_the_canvas_has_its_size(tk_root):
    spinner = loader(tk_root, "Facebook").loader
    assert coordinates(spinner)[0] == [-19.5, -14.5, -9.5, 15.5]
    centred = [[30, 45, 40, 75], [45, 50, 55, 70], [60, 45, 70, 75]]
    run_until(tk_root, lambda: coordinates(spinner) == centred)
    assert spinner.itemcget("all", "fill") == "black"


def test_placement(tk_root):
    tk_root["bg"] = "#123456"
    placed, gridded = loader(tk_root), loader(tk_root, cell=(2, 0)).loader
    assert (box(placed.loader), placed.loader["bg"]) == ((10, 0, 100, 120), "#123456")
    assert (cell(gridded), box(gridded)[2:]) == ((2, 0), (100, 120))
    placed.place(x=200, height=90)
    assert box(placed.loader) == (200, 0, 100, 90)
    placed.loader.start()
    assert box(placed.loader) == (10, 0, 100, 120)
    with pytest.raises(IndexError):
        loader(tk_root, cell=())


def test_a_stopped_spinner_is_empty_and_resumes_at_its_angle(tk_root):
    spinner = loader(tk_root).loader
    spinner.start()
    assert (spinner.angle, timers(tk_root)) == (5, [spinner.after_id])
    spinner.stop()
    spinner.stop()
    assert (arcs(spinner), spinner.after_id, timers(tk_root)) == ([], None, [])
    spinner.start()
    assert (arcs(spinner), timers(tk_root)) == ([(5, 180)], [spinner.after_id])


def test_a_failed_drawing_ends_the_cycle_until_the_next_stop(tk_root):
    errors = []
    tk_root.report_callback_exception = lambda *report: errors.append(report)
    spinner = loader(tk_root).loader
    spinner.draw_loader = raising(OSError())
    run_until(tk_root, lambda: errors)
    del spinner.draw_loader
    spinner.start()
    assert timers(tk_root) == []
    spinner.stop()
    spinner.start()
    assert timers(tk_root) == [spinner.after_id]


@pytest.mark.parametrize("by_tcl", [False, True])
def test_a_destroyed_spinner_leaves_no_timer(tk_root, by_tcl):
    frame = tkinter.Frame(tk_root)
    loader(frame)
    if by_tcl:
        tk_root.tk.call("destroy", frame)
    else:
        frame.destroy()
    assert timers(tk_root) == []


def test_a_spinner_made_by_hand(tk_root):
    for word in ("ring", " Ring", 3):
        with pytest.raises(ValueError, match=f"^Unknown loader type: {word}$"):
            create_loader(tk_root, word, 50, 60, None)
    assert tk_root.winfo_children() == []

    spinner = create_loader(tk_root, "Circle", 50, 60, None, delay=20)
    assert (spinner.delay, spinner["height"], spinner.winfo_manager()) == (20, "60", "")
    assert timers(tk_root) == []

    bare = BaseLoader(tk_root, bg="red")
    with pytest.raises(NotImplementedError, match="^$"):
        bare.start()
    assert (bare.delay, bare.after_id, bare["bg"]) == (100, None, "red")
