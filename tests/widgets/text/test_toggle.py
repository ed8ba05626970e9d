import pytest
from PyQt5.QtCore import Qt
from support import received

OFF = (5, "#ff0000", "#2060c0")
ON = (35, "#00ff00", "#004000")


@pytest.fixture
def look(colour_at):
    """The knob's place, its colour and the track's colour."""

    def look(toggle):
        x = toggle.slider.x()
        return x, colour_at(toggle, x + 10, 15), colour_at(toggle, 30, 2)

    return look


def test_a_click_on_the_track_or_the_knob_flips_it(place, look, qtbot):
    toggle = place("LiveToggle", width=60, height=30, checked=True)
    assert look(toggle) == ON and toggle.slider.geometry().getRect() == (35, 5, 20, 20)
    heard = []
    toggle.stateChanged.connect(lambda: heard.append(toggle.get_property("checked")))
    qtbot.mouseClick(toggle, Qt.LeftButton)
    assert look(toggle) == OFF
    qtbot.mouseClick(toggle.slider, Qt.LeftButton)
    assert look(toggle) == ON
    qtbot.keyClick(toggle, Qt.Key_Space)
    assert heard == [False, True, False]


@pytest.mark.parametrize(
    "first, value, stored, seen",
    [
        (False, 1, True, ON),
        (True, True, True, ON),
        (True, 0, False, OFF),
        (False, None, False, OFF),
        (True, "on", "on", (35, *OFF[1:])),
    ],
)
def test_setting_the_state_is_always_announced(place, look, first, value, stored, seen):
    toggle = place("LiveToggle", width=60, height=30, checked=first)
    changes = received(toggle.stateChanged)
    toggle.set_property("checked", value)
    assert (toggle.get_property("checked") is stored, look(toggle), len(changes)) == (True, seen, 1)


def test_the_knob_keeps_its_first_size(place):
    assert place("LiveToggle", width=15).slider.width == -2
    toggle = place("LiveToggle", width=61, height=30)
    toggle.set_property("width", 200)
    toggle.toggle(toggle=True)
    assert (toggle.slider.geometry().getRect(), toggle.width) == ((35, 5, 20, 20), 61)


def test_a_failure_during_a_click_does_not_end_the_host(place, qtbot, capsys):
    toggle = place("LiveToggle")
    del toggle.properties["backColorTwo"]
    qtbot.mouseClick(toggle, Qt.LeftButton)
    assert capsys.readouterr().err.count("KeyError") == 1
