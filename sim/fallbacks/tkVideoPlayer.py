"""Stands in for the video player add-on. It decodes nothing, and opens no file."""

import os
import tkinter


class TkinterVideo(tkinter.Label):
    """A dark screen that tells its file, `path`, and whether it is `playing`."""

    def __init__(self, master, scaled=True):
        super().__init__(master, bg="#202428", fg="white")
        self.scaled = scaled
        self.path = None
        self.playing = False

    def load(self, path):
        self.path = os.fspath(path)
        self._show(playing=False)

    def play(self):
        self._show(playing=self.path is not None)

    def pause(self):
        self._show(playing=False)

    def destroy(self):
        self.playing = False
        super().destroy()

    def _show(self, playing):
        name = os.path.basename(self.path or "")
        self.configure(text=f"{name}\n{'playing' if playing else 'paused'}")
        self.playing = playing
