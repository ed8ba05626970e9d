import pytest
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
