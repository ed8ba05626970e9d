import gc
import weakref

import pytest
from LiveButton import LiveButton
from PyQt5 import sip
from PyQt5.QtCore import Qt
from PyQt5.QtGui import QColor, QImage
from PyQt5.QtWidgets import QWidget
from support import on_another_thread, received

DESIGN = dict(
    id=1, back_color="#2060c0", fore_color="#ffffff", border_size=2, border_color="#102040",
    border_enabled=True, bl=8, br=10, tl=4, tr=6, border_radius_enabled=True,
    bg_image_name="a.png", image_path="unused", image_align="TopLeft", text_font="DejaVu Sans",
    text_font_align="MiddleLeft", text_size=14, is_text_bold=1, is_text_italic=False,
    is_text_underline=None, read_only=False, width=120, height=40, type="button", pos_x=10,
    pos_y=20, text="Start", z_index=3, image_enabled=True,
)
BASE = "background-color: #2060c0;color: #ffffff;font-size: 14px;"
LINE = "border: 2px solid #102040;"
CORNERS = (
    "border-top-left-radius: 4px;border-top-right-radius: 6px;"
    "border-bottom-left-radius: 8px;border-bottom-right-radius: 10px;"
)
LEFT = "text-align: left;"
SHEET = BASE + LINE + CORNERS + LEFT


@pytest.fixture
def button(window):
    button = LiveButton(window, *DESIGN.values())
    button.show()
    return button


def colour_at(widget, x, y):
    return widget.grab().toImage().pixelColor(x, y).name()


def test_a_new_button(button, qtbot):
    assert button.styleSheet() == SHEET
    assert button.geometry().getRect() == (10, 20, 120, 40)
    assert (button.font().bold(), button.font().italic()) == (True, False)
    assert button.testAttribute(Qt.WA_TranslucentBackground)
    assert (button.back_color, button.border_size) == ("rgba(32, 96, 192, 255)", 0)
    assert (colour_at(button, 100, 20), colour_at(button, 60, 0)) == ("#2060c0", "#102040")
    clicks = received(button.clicked)
    qtbot.mouseClick(button, Qt.LeftButton)
    assert len(clicks) == 1


@pytest.mark.parametrize(
    "path, value, sheet",
    [
        ("backColor", "rgba(1,2,3,4)", SHEET.replace("#2060c0", "rgba(1,2,3,4)")),
        ("border/borderEnabled", 0, BASE + "border: none;border-radius: 0px;" + LEFT),
        ("border/borderSize", 0, BASE + "border: none;" + CORNERS + LEFT),
        ("border/borderSize", 2.5, SHEET.replace("2px solid", "2.5px solid")),
        ("border/radius/enabled", "", BASE + LINE + "border-radius: 0px;" + LEFT),
        ("zIndex", 3, SHEET + "z-index: 3;"),
        ("image/enabled", False, SHEET + "background-image: none;"),
        ("image/enabled", True, SHEET + "background-image: url(a.png);"),
        ("image/imageName", "c:/b 1.png", SHEET + "background-image: url(c:/b 1.png);"),
        ("image/imageName", 'a"\\b', SHEET + r'background-image: url("a\"\\b");'),
        ("extra/a/b", 1, SHEET),
    ],
)
def test_the_sheet_after_a_change(button, path, value, sheet):
    button.set_property(path, value)
    assert button.styleSheet() == sheet
    assert button.get_property(path) is value


@pytest.mark.parametrize(
    "name, paddings, side",
    [
        ("TopRight", ("0px", "auto", "auto", "0px"), "right"),
        ("BottomLeft", ("auto", "0px", "0px", "auto"), "left"),
        ("topleft", ("auto",) * 4, "center"),
        ("MiddleRight", None, "right"),
        ("InTheMiddle", None, "center"),
    ],
)
def test_alignment(button, name, paddings, side):
    button.set_property("textFont/textAlign", name)
    template = "padding-top: {}; padding-bottom: {}; padding-left: {}; padding-right: {}; "
    rules = (template.format(*paddings) if paddings else "") + f"text-align: {side};"
    assert button.styleSheet() == BASE + LINE + CORNERS + rules


def test_follow_ups(button):
    for path, value in [("zIndex", 5), ("text", 42), ("width", 200), ("posY", 50), ("readOnly", 1)]:
        button.set_property(path, value)
    assert button.styleSheet() == SHEET  # the alignment is kept, the z-index rule is not
    assert type(button).text(button) == "42" and button.get_property("text") == 42
    assert button.geometry().getRect() == (10, 50, 200, 40) and button.maximumWidth() == 200
    assert not button.testAttribute(Qt.WA_TranslucentBackground)
    assert (button.text, button.width) == ("Start", 120)


@pytest.mark.parametrize(
    "name", ["plain.png", "café.png", "it's.png", 'x");color:red;(.png', "line\nbreak.png"]
)
def test_an_image_of_any_name_shows_and_outlives_a_new_caption(button, tmp_path, name):
    image = QImage(200, 100, QImage.Format_RGB32)
    image.fill(QColor("#00ff00"))
    assert image.save(str(tmp_path / name))
    button.set_property("image/imageName", str(tmp_path / name))
    button.set_property("text", "Go")
    assert (colour_at(button, 100, 20), colour_at(button, 60, 0)) == ("#00ff00", "#102040")


def test_bad_paths_and_values(button):
    for path in ("readOnly", "", "border/none"):
        with pytest.raises(KeyError, match=f"Property '{path}' not found in properties."):
            button.get_property(path)
    for path in ("text/x", "width/x/y"):
        with pytest.raises(TypeError):
            button.set_property(path, 1)
        with pytest.raises(TypeError):
            button.get_property(path)
    assert button.styleSheet() == SHEET

    with pytest.raises(TypeError):
        button.set_property("textFont/textAlign", None)
    button.set_property("text", "still works")
    with pytest.raises(TypeError):
        button.set_property("border/borderSize", "wide")
    assert (button.styleSheet(), button.get_property("border/borderSize")) == (BASE, "wide")


def test_changes_from_another_thread_wait_for_the_gui_thread(button, qtbot, capsys):
    on_another_thread(button.update_style)
    assert button.styleSheet() == SHEET
    qtbot.waitUntil(lambda: button.styleSheet() == BASE)

    on_another_thread(button.set_property, "width", "refused")
    on_another_thread(button.set_property, "text", "Later")
    assert (button.get_property("text"), type(button).text(button)) == ("Later", "Start")
    qtbot.waitUntil(lambda: type(button).text(button) == "Later")
    assert button.styleSheet() == SHEET
    assert capsys.readouterr().err.count("TypeError") == 1


def test_a_rebuild_from_another_thread_equals_one_on_the_gui_thread(button, qtbot):
    button.properties["foreColor"] = "red"
    button.properties["textFont"].update(fontSize=20, bold=False)
    on_another_thread(button.update_styles)
    assert (button.styleSheet(), button.font().bold()) == (SHEET, True)
    rebuilt = BASE.replace("#ffffff", "red").replace("14px", "20px") + LINE + CORNERS
    qtbot.waitUntil(lambda: button.styleSheet() == rebuilt)
    assert not button.font().bold() and button.font().pixelSize() == 20


def test_a_queued_change_does_not_undo_a_later_one(button, qapp):
    on_another_thread(button.set_property, "text", "Earlier")
    button.set_property("text", "Later")
    qapp.processEvents()
    assert (button.get_property("text"), type(button).text(button)) == ("Later", "Later")


def test_debug_output(button, capsys):
    button.print_properties()
    button.print_current_styles()
    lines = capsys.readouterr().out.splitlines()
    assert lines[:2] == ["Button Properties:", "id: 1"]
    assert lines[7:10] == [
        "border:",
        "    radius: {'bottomLeft': 8, 'bottomRight': 10, 'topLeft': 4, 'topRight': 6, "
        "'enabled': True}",
        "    borderEnabled: True",
    ]
    assert lines[27:] == ["zIndex: 3", "Current Styles:", SHEET]


def test_a_button_is_freed_with_its_parent(qapp):
    parent = QWidget()
    button = weakref.ref(LiveButton(parent, **DESIGN))
    gc.collect()
    assert button() is not None
    sip.delete(parent)
    gc.collect()
    assert button() is None
