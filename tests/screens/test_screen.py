from contextlib import contextmanager

import pytest
from support import run_host
from LiveScreen import Screen


def test_the_hosts_window_is_set_up_after_the_load_callback(window):
    window.setWindowTitle("before")
    titles = []
    screen = Screen(window, 7, "Main", 400, 300, "#ff8000", lambda: titles.append(window.windowTitle()))
    assert titles == ["before"]
    assert window.windowTitle() == "Main"
    assert window.geometry().getRect() == (100, 100, 400, 300)
    assert window.styleSheet() == "background-color: #ff8000;"
    assert (screen.parent(), screen.windowTitle(), screen.styleSheet()) == (None, "", "")
    assert list(screen.properties.items()) == [
        ("id", 7),
        ("width", 400),
        ("height", 300),
        ("backColor", "rgba(255, 128, 0, 255)"),
        ("title", "Main"),
    ]


def test_changes_reach_the_window_and_leave_the_members_alone(window):
    screen = Screen(window, 7, "Main", 400, 300, None)
    assert window.styleSheet() == ""
    changes = {"title": "Other", "width": 200, "height": 100, "backColor": "#010203", "a/b": 1}
    for name, value in changes.items():
        screen.set_property(name, value)
        assert screen.get_property(name) == value
    screen.set_property("backColor", None)
    screen.set_property("id", 8)

    assert window.windowTitle() == "Other"
    assert window.geometry().getRect() == (100, 100, 200, 100)
    assert window.styleSheet() == "background-color: #010203;"
    assert (screen.get_property("id"), screen.width, screen.title) == (7, 400, "Main")
    with pytest.raises(KeyError, match="^'a'$"):
        screen.get_property("a")


@pytest.mark.parametrize("width, height, side", [(33000, 33000, "width"), (400, 32768, "height")])
def test_a_screen_larger_than_x_can_hold_is_refused_before_its_load_callback(window, width, height, side):
    window.setWindowTitle("before")
    shown = window.geometry()
    loaded = []
    with pytest.raises(ValueError, match=f"^{side} must be at most 32767 pixels$"):
        Screen(window, 1, "Home", width, height, "#ffffff", lambda: loaded.append(True))
    assert (loaded, window.windowTitle(), window.geometry(), window.styleSheet()) == ([], "before", shown, "")


def test_a_refused_size_keeps_the_one_shown(window):
    screen = Screen(window, 7, "Main", 400, 300, None)
    for change in (screen.set_property, screen.process_set_property):
        for side in ("width", "height"):
            with pytest.raises(ValueError, match=f"^{side} must be at most 32767 pixels$"):
                change(side, 40_000)
    assert (screen.get_property("width"), screen.get_property("height")) == (400, 300)
    assert window.geometry().getRect() == (100, 100, 400, 300)

    screen.set_property("title", "Other")
    screen.set_property("width", 32767)
    assert window.windowTitle() == "Other"
    assert window.geometry().getRect() == (100, 100, 32767, 300)


@contextmanager
def refused_as_by_a_window(call):
    """Expects the error that `call` gets from a window on this Python, and skips where it gets none."""
    from PyQt5.QtWidgets import QWidget

    try:
        call(QWidget())
    except Exception as error:
        expected = error
    else:
        pytest.skip("a window takes this size on this Python")
    with pytest.raises(type(expected)) as refused:
        yield
    assert str(refused.value) == str(expected)


@pytest.mark.parametrize("size", [float("nan"), "wide", None, 400.5])
def test_a_size_the_window_refuses_changes_nothing(window, size):
    window.setWindowTitle("before")
    shown = window.geometry()
    loaded = []
    with refused_as_by_a_window(lambda refusing: refusing.setGeometry(100, 100, size, 300)):
        Screen(window, 1, "Home", size, 300, "#ffffff", lambda: loaded.append(True))
    assert (loaded, window.windowTitle(), window.geometry(), window.styleSheet()) == ([], "before", shown, "")

    screen = Screen(window, 7, "Main", 400, 300, None)
    for change in (screen.set_property, screen.process_set_property):
        with refused_as_by_a_window(lambda refusing: refusing.resize(size, 300)):
            change("width", size)
        with refused_as_by_a_window(lambda refusing: refusing.resize(400, size)):
            change("height", size)
    assert (screen.get_property("width"), screen.get_property("height")) == (400, 300)
    assert window.geometry().getRect() == (100, 100, 400, 300)

    screen.set_property("height", 200)
    screen.set_property("title", "Other")
    assert (window.windowTitle(), window.geometry().getRect()) == ("Other", (100, 100, 400, 200))


def test_the_host_lives_on_when_a_screen_too_large_for_x_is_refused(x_display):
    # Only a window on X, shown and painted, ends the process, so this runs in one of its own.
    finished = run_host(
        """
        import os, time
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        from PyQt5.QtWidgets import QApplication, QMainWindow
        from LiveScreen import Screen

        class HostWindow(QMainWindow):
            painted = None

            def paintEvent(self, event):
                self.painted = self.size()

        def show_whole(window):
            window.show()
            deadline = time.monotonic() + 30
            while window.painted != window.size():
                assert time.monotonic() < deadline, "the window was never painted"
                application.processEvents()
                time.sleep(0.005)

        def refused(make):
            try:
                make()
            except ValueError as refusal:
                print(refusal)

        application = QApplication([])
        window = HostWindow()
        for side in (33000, 100_000):
            refused(lambda: Screen(window, 1, "Home", side, side, "#ffffff"))
            show_whole(window)
        screen = Screen(window, 1, "Home", 400, 300, "#ffffff")
        show_whole(window)
        for name in ("width", "height"):
            refused(lambda: screen.set_property(name, 40_000))
        show_whole(window)
        print(window.size().width(), window.size().height())
        """
    )
    assert finished.stdout.splitlines() == [
        "width must be at most 32767 pixels",
        "width must be at most 32767 pixels",
        "width must be at most 32767 pixels",
        "height must be at most 32767 pixels",
        "400 300",
    ]
