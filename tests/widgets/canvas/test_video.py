import gc
import inspect
import tkinter
import weakref

import pytest
from support import ROOT, raising, run_host
from tk_widgets import box, cell, video
from tkVideoPlayer import TkinterVideo

pytestmark = pytest.mark.skipif(
    not inspect.getfile(TkinterVideo).startswith(str(ROOT / "sim")),
    reason="the real player is installed, and there is no film to give it",
)


def shown(master, cell=None):
    film = video(master, cell)
    film.load()
    film.pack()
    master.update()
    return film


def click(button):
    for event in ("<Enter>", "<Button-1>", "<ButtonRelease-1>"):
        button.event_generate(event, x=3, y=3)


def test_nothing_shows_or_plays_before_load(tk_root):
    film = video(tk_root)
    film.pack()
    film.play()
    film.pause()
    assert (box(film.video_frame), film.video_frame.pack_slaves()) == ((10, 0, 320, 200), [])
    film.destroy()
    assert film.video_frame.winfo_children() == []


def test_the_buttons_work_after_the_host_has_dropped_the_video(tk_root):
    film = shown(tk_root)
    player, play, pause = film.video_frame.pack_slaves()
    assert (player.path, player.scaled, player.playing) == ("films/intro.mp4", True, False)
    assert (play["text"], pause["text"]) == ("Play", "Pause")
    film = weakref.ref(film)
    gc.collect()
    click(play)
    assert player.playing
    click(pause)
    assert not player.playing
    player.master.destroy()
    gc.collect()
    assert film() is None


def test_a_gridded_video_keeps_its_size(tk_root):
    film = shown(tk_root, (2, 5))
    assert (cell(film.video_frame), box(film.video_frame)[2:]) == ((2, 5), (320, 200))


def test_a_second_film_takes_the_place_of_the_first(tk_root, monkeypatch):
    film = shown(tk_root)
    first, place = film.player, box(film.player)
    with monkeypatch.context() as patch, pytest.raises(OSError):
        patch.setattr(TkinterVideo, "__init__", raising(OSError()))
        film.load()
    assert film.player is first and first.winfo_exists()

    film.video_link = None
    with pytest.raises(TypeError):
        film.load()
    assert film.player is not first and not first.winfo_exists()

    film.video_link = "outro.mp4"
    film.load()
    film.pack()
    assert (film.player.path, box(film.player)) == ("outro.mp4", place)


def test_destroy_empties_the_frame_and_may_be_repeated(tk_root):
    film = shown(tk_root)
    film.destroy()
    assert film.video_frame.winfo_children() == []
    film.player.destroy = raising(tkinter.TclError("destroyed twice"))
    film.destroy()
    tk_root.destroy()
    film.destroy()


def test_closing_a_window_on_a_running_video_and_spinner_is_silent(x_display):
    finished = run_host(
        f"""
        import sys, tkinter
        sys.path.append({str(ROOT / "tests/widgets/canvas")!r})
        from tk_widgets import loader, video

        root, other = tkinter.Tk(), tkinter.Tk()
        film = video(root)
        film.load()
        film.pack()
        film.play()
        loader(root)
        loader(other)  # still turning at the exit
        root.update()
        root.destroy()
        assert not film.player.playing
        other.after(150, other.quit)  # due after the tick that must not come
        other.mainloop()
        """
    )
    assert finished.stdout + finished.stderr == ""
