"""The Tk widgets, in a window beside the screen."""

import tkinter
from contextlib import suppress

from LiveColorPicker import LiveColorPicker
from LiveLoader import LiveLoader
from LivePanel import LivePanel
from LiveTrackBar import LiveTrackBar
from LiveVideo import LiveVideo
from style import BLUE, CARD, FAINT_INK, FONT, INK, PAPER, TRACK


class TkWindow:
    def __init__(self, root, board, beside):
        self.root, self.board = root, board
        root.title("Tk widgets")
        root.geometry(f"270x{beside.height()}+{beside.right() + 21}+{beside.top()}")
        root.configure(bg=PAPER)
        label(root, "Workbench", 20, 14, 22, "bold")
        label(root, "Tk widgets", 20, 44, 12, color=FAINT_INK)

        card = self.add_card(76, 96, "Track bar", "fills the simulated tank")
        self.water = LiveTrackBar(
            tkinter.Frame(card, bg=CARD), id="water", back_color=TRACK, fore_color=BLUE,
            text_font=None, width=202, height=26, type="trackbar", pos_x=14, pos_y=60,
            minimum=0, maximum=100, step=1, zIndex=0,
        )
        self.water.set(board.water_percent)
        for event in ("<Button-1>", "<B1-Motion>"):
            self.water.bind(event, self.fill_tank, add=True)

        card = self.add_card(182, 108, "Spinner", "turns while the\npump runs")
        self.spinner = LiveLoader(card, "pumping", "", "loader", 124, 4, 100, 100, "DualRing", 0)
        self.spinner.loader.configure(highlightthickness=0)
        self.show_pumping(False)

        card = self.add_card(300, 68, "Colour picker", "tints the matrix")
        self.picker = LiveColorPicker(card, "tint", board.led_color, "picker", 0)
        self.picker.display_color_picker(pos_x=178, pos_y=16, width=36, height=36)
        self.picker.bind("<Button-1>", self.tint_matrix)

        card = self.add_card(378, 142, "Video", "with a stand-in player")
        card.option_add("*Button.relief", "flat")
        card.option_add("*Button.background", PAPER)
        card.option_add("*Font", (FONT, -11))
        self.video = LiveVideo(card, "camera", 198, 68, "video", 16, 60, "camera.mp4", 0)
        self.video.video_frame.configure(bg=CARD)
        self.video.load()
        self.video.pack()

    def add_card(self, top, height, title, caption):
        card = LivePanel(self.root, title, CARD, 230, height, "panel", 20, top, "", 0)
        label(card, title, 16, 14, 15, "bold")
        label(card, caption, 16, 37, 12, color=FAINT_INK)
        return card

    def show_pumping(self, running):
        if running:
            self.spinner.loader.start()
        else:
            self.spinner.loader.stop()

    def fill_tank(self, _event):
        self.board.water_percent = self.water.value

    def tint_matrix(self, _event):
        with suppress(tkinter.TclError):  # the demo has ended while the dialog was open
            self.picker.trigger_color_picker()
        self.board.led_color = self.picker.get_property("value")


def label(parent, text, x, y, pixels, weight="normal", color=INK):
    tkinter.Label(
        parent, text=text, font=(FONT, -pixels, weight), fg=color, bg=parent["bg"],
        justify="left", borderwidth=0, padx=0,
    ).place(x=x, y=y)
