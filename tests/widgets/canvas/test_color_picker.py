import tkinter

import pytest
from LiveColorPicker import LiveColorPicker
from tk_widgets import BLUE, box, picker


def answer_dialog(root, button):
    """Selects a colour in Tk's own dialog and presses a button. Gives a list for its title."""
    dialog, tcl, seen = ".__tk__color", root.tk.eval, []

    def answer():
        if tcl("grab current") != dialog:
            root.after(5, answer)
            return
        seen.append(tcl(f"wm title {dialog}"))
        tcl("set ::tk::dialog::color::__tk__color(finalColor) #12ab34")
        tcl(f"{dialog}.bot.{button} invoke")

    root.after(0, answer)
    return seen


def test_display_remembers_what_it_was_given(tk_root):
    swatch = picker(tk_root)
    with pytest.raises(AttributeError, match="width"):
        swatch.display_color_picker(10, 20)
    assert swatch.winfo_manager() == ""
    swatch.display_color_picker(width=30, height=40)
    assert box(swatch) == (10, 20, 30, 40)
    swatch.place(y=99)
    swatch.display_color_picker(pos_x=0)
    assert box(swatch) == (0, 20, 30, 40)


def test_an_empty_size_is_no_size_as_for_place(tk_root):
    swatch = picker(tk_root)
    swatch.display_color_picker(10, 20, "", 40)
    swatch.display_color_picker(height="")
    assert (swatch.place_info()["width"], swatch.place_info()["height"]) == ("", "")
    assert (swatch.width, swatch.height) == ("", "")


def test_a_refused_size_is_not_kept(tk_root):
    swatch = picker(tk_root)
    swatch.display_color_picker(10, 20, 30, 40)
    for size, error in [(40_000, ValueError), ("1000i", ValueError), ("abc", tkinter.TclError)]:
        with pytest.raises(error, match="^width must be at most 32767 pixels$|^bad screen"):
            swatch.display_color_picker(0, 0, size, 40)
    swatch.place(relwidth=0.5)  # of the window's 640 pixels
    with pytest.raises(ValueError, match="^width must be at most 32767 pixels$"):
        swatch.display_color_picker(0, 0, 32500, 40)
    swatch.place(relwidth="")
    swatch.display_color_picker()
    assert box(swatch) == (10, 20, 30, 40)


@pytest.mark.parametrize(
    "operation, button, title, printed, color",
    [
        ("trigger_color_picker", "ok", "Choose color", "Selected color: #12ab34\n", "#12ab34"),
        ("trigger_color_picker", "cancel", "Choose color", "", "dark orange"),
        ("choose_color", "ok", "Color", "You chose color: #12ab34\n", "dark orange"),
        ("choose_color", "cancel", "Color", "", "dark orange"),
    ],
)
def test_the_dialog(tk_root, capsys, operation, button, title, printed, color):
    master = tkinter.Frame(tk_root, width=100, height=100)
    master.pack()
    swatch = picker(master)
    tk_root.update()
    titles = answer_dialog(tk_root, button)
    getattr(swatch, operation)()
    assert (titles, capsys.readouterr().out) == ([title], printed)
    assert swatch["bg"] == swatch.back_color == swatch.get_property("value") == color
    assert (tk_root.focus_lastfor() is master) == printed.startswith("You chose")


def test_colours_reach_tk_unconverted(tk_root):
    swatch = picker(tk_root)
    swatch.set_parent_color("navy")
    assert (tk_root["bg"], swatch["bg"]) == ("navy", "dark orange")
    with pytest.raises(tkinter.TclError):
        LiveColorPicker(tk_root, "w1", BLUE, "picker", 2)
