"""The Tk widgets with everyday arguments, and ways to look at them."""

import tkinter

from LiveColorPicker import LiveColorPicker
from LiveLoader import LiveLoader
from LiveTrackBar import LiveTrackBar
from LiveVideo import LiveVideo

GREY = "rgba(128,128,128,1)"
BLUE = "rgba(0,0,255,1)"


def loader(master, style="Ring", cell=None, width=100, height=120):
    return LiveLoader(master, "w1", "wait.gif", "loader", 10, 0, width, height, style, 2, cell)


def track_bar(master, width=220, minimum=0, maximum=100, cell=None, height=30):
    frame = tkinter.Frame(master, bg="#ffffff")
    return LiveTrackBar(
        frame, "w1", GREY, BLUE, "Arial", width, height, "slider", 10, 0, minimum, maximum, 10, 2,
        cell,
    )


def picker(master):
    return LiveColorPicker(master, "w1", "dark orange", "picker", 2)


def video(master, cell=None, width=320, height=200):
    return LiveVideo(master, "w1", width, height, "video", 10, 0, "films/intro.mp4", 2, cell)


def box(widget):
    widget.update()
    return widget.winfo_x(), widget.winfo_y(), widget.winfo_width(), widget.winfo_height()


def cell(widget):
    return widget.grid_info()["column"], widget.grid_info()["row"]


def coordinates(canvas):
    return [canvas.coords(item) for item in canvas.find_all()]
