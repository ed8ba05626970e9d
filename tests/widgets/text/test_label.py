import pytest
from LiveLabel import rgba_to_hex
from PyQt5.QtCore import QPoint, Qt
from PyQt5.QtGui import QColor, QImage
from support import on_another_thread, received

BASE = "background-color: #2060c0;color: #ffffff;font-size: 14px;"


@pytest.mark.parametrize("name", ["LiveLabel", "LivePictureBox"])
def test_a_click_is_a_left_press_and_a_release_within(place, qtbot, name):
    widget, other = place(name), place("LiveTextBox", pos_y=100)
    clicks = received(widget.clicked)
    qtbot.mouseClick(widget, Qt.LeftButton, pos=QPoint(119, 39))
    assert len(clicks) == 1 and widget.hasFocus()

    qtbot.mouseClick(widget, Qt.RightButton)
    qtbot.mousePress(widget, Qt.LeftButton)
    qtbot.mouseRelease(widget, Qt.LeftButton, pos=QPoint(120, 39))
    qtbot.mousePress(widget, Qt.LeftButton)
    other.setFocus()
    qtbot.mouseRelease(widget, Qt.LeftButton)
    assert len(clicks) == 1


def test_an_enabled_image_outlives_other_changes(place, colour_at, tmp_path):
    image, path = QImage(8, 8, QImage.Format_RGB32), str(tmp_path / "café.png")
    image.fill(QColor("#00ff00"))
    assert image.save(path)
    rule = f'background-image: url("{path}");'
    label = place("LiveLabel")
    for change, rules in [
        (("image/enabled", True), "background-image: url();"),
        (("text", "no name yet"), ""),
        (("image/imageName", path), rule),
        (("zIndex", 3), rule + "z-index: 3;"),
        (("image/enabled", False), "background-image: none;"),
        (("text", "switched off"), ""),
        (("image/enabled", True), rule),
        (("text", "Go"), rule),
    ]:
        label.set_property(*change)
        assert label.styleSheet() == BASE + rules
    assert colour_at(label, 110, 5) == "#00ff00"


def test_read_only_switches_the_translucent_background(place):
    label = place("LiveLabel")
    for read_only in (False, True):
        label.set_property("readOnly", read_only)
        assert label.testAttribute(Qt.WA_TranslucentBackground) != read_only


def test_changes_from_another_thread_wait_for_the_gui_thread(place, qtbot, capsys):
    label = place("LiveLabel")
    label.properties["foreColor"] = "red"
    on_another_thread(label.update_styles)
    assert label.styleSheet() == BASE
    qtbot.waitUntil(lambda: "color: red;" in label.styleSheet())

    on_another_thread(label.set_property, "width", "refused")
    on_another_thread(label.set_property, "text", "Later")
    assert (label.get_property("text"), type(label).text(label)) == ("Later", "Hello")
    qtbot.waitUntil(lambda: type(label).text(label) == "Later")
    assert capsys.readouterr().out.count("Something went wrong:  ") == 1


def test_rgba_to_hex():
    assert rgba_to_hex("#any") == "#any"
    assert rgba_to_hex("rgba(255, 128, 0, 0.5)") == "#7f4000"
    assert rgba_to_hex("255,255,1e3,1") == "#ffff3e8"
    for bad in ("rgba(1, 2, 3)", "rgba(1, 2, 3, 4, 5)", "red", "rgba(nan, 0, 0, 1)"):
        with pytest.raises(ValueError):
            rgba_to_hex(bad)
