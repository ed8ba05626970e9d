"""What the text and choice widgets have in common."""

import gc
import weakref

import pytest
from PyQt5 import sip
from PyQt5.QtCore import Qt
from PyQt5.QtWidgets import QWidget

OPTION_KEYS = "checkState checked image background bgImageName textFont text foreColor"
OWN_KEYS = {
    "LiveLabel": "image textFont text foreColor",
    "LiveTextBox": "passwordChar readOnly rightToLeft border textFont text foreColor",
    "LivePictureBox": "image background bgImageName",
    "LiveToggle": "backColorTwo togglerBackColorOn togglerBackColorOff border image background "
    "bgImageName textFont text foreColor checked",
    "LiveListBox": "border textFont foreColor text_items",
    "LiveDateTimePicker": "readOnly rightToLeft border textFont dateValue foreColor",
    "LiveProgressBar": "foreColor maximum minimum value step border",
    "LiveNumericUpDown": "foreColor textFont value maximum minimum step",
    "LiveRadioButton": OPTION_KEYS + " radioGroupId",
    "LiveCheckBox": OPTION_KEYS,
}
every_widget = pytest.mark.parametrize("name", OWN_KEYS)


def lines(*indented):
    return "".join("\n" + " " * indent + text for indent, text in indented)


def block(selector, back, fore, *rest):
    rules = [f"background-color: {back};", f"color: {fore};", "font-size: 14px;"]
    return lines((12, selector + " {"), *[(16, rule) for rule in rules], *rest)


GIVEN = ("#2060c0", "#ffffff")
CONVERTED = ("rgba(32, 96, 192, 255)", "rgba(255, 255, 255, 255)")
FLAT = "background-color: {};color: {};font-size: 14px;"
BORDER = "border: 2px solid #102040;border-radius: 0px;"
END = [(12, "}" + " " * 12), (8, "")]
SHEETS = {
    "LiveLabel": FLAT.format(*GIVEN),
    "LiveTextBox": FLAT.format(*CONVERTED) + BORDER,
    "LivePictureBox": f"background-color: {CONVERTED[0]};border: 0px solid black;",
    "LiveToggle": lines(
        (16, "QPushButton {"), (20, f"background-color: {CONVERTED[0]}; "), (20, "padding: 5px;"),
        (20, "width: 120px;"), (20, "height: 40px;"), (20, "border: 0;"), (16, "}"), (12, ""),
    ),
    "LiveListBox": block("QListWidget", *CONVERTED, (16, "padding: 5px;"), *END)
    + f"QListWidget {{ {BORDER} }} ",
    "LiveDateTimePicker": block("QLineEdit", *CONVERTED, (16, "padding: 5px"), *END)
    + f"QLineEdit {{ {BORDER} }} ",
    "LiveProgressBar": lines(
        (20, "QProgressBar {"), (24, "background: #2060c0;"), (20, "}"),
        (20, "QProgressBar::chunk {"), (24, "background-color: #ffffff;"), (20, "}"), (16, ""),
    )
    + f"QProgressBar {{ {BORDER} }} ",
    "LiveNumericUpDown": block(
        "QSpinBox", *GIVEN, (16, "padding: 5px;"), (16, "padding-right: 20px;"), (12, "}"),
        (12, "QSpinBox::up-button, QSpinBox::down-button {"), (16, "width: 20px;"),
        (16, "height: 20px;"), (12, "}"), (12, ""), (8, ""),
    ),
    "LiveRadioButton": FLAT.format(*GIVEN),
    "LiveCheckBox": FLAT.format(*GIVEN),
}


@every_widget
def test_the_tree_the_sheet_and_the_geometry(place, colour_at, name):
    widget = place(name)
    assert list(widget.properties) == f"id width height backColor posX posY {OWN_KEYS[name]}".split()
    assert widget.geometry().getRect() == (10, 20, 120, 40)
    assert widget.styleSheet() == SHEETS[name]

    widget.set_property("backColor", "#123456")
    assert widget.styleSheet() == SHEETS[name].replace(GIVEN[0], "#123456").replace(
        CONVERTED[0], "#123456"
    )
    for path, value in [("width", 200), ("height", 50), ("posX", 1), ("posY", 2)]:
        widget.set_property(path, value)
        assert widget.geometry().getRect()["posX posY width height".split().index(path)] == value
    assert widget.maximumSize() == widget.minimumSize()

    widget.set_property("zIndex", 3)
    has_rule = name in ("LiveLabel", "LiveTextBox", "LivePictureBox", "LiveDateTimePicker")
    assert widget.styleSheet().endswith("z-index: 3;") == has_rule
    assert colour_at(widget, 170, 8) == "#123456"


@pytest.mark.parametrize(
    "name", sorted(set(OWN_KEYS) - {"LivePictureBox", "LiveToggle", "LiveProgressBar"})
)
def test_the_font_follows_the_tree(place, name):
    widget = place(name)
    assert (widget.font().bold(), widget.font().italic()) == (True, False)
    widget.set_property("textFont/italic", "yes")
    widget.set_property("textFont/fontSize", 20)
    assert (widget.font().italic(), widget.font().pixelSize()) == (True, 20)


@pytest.mark.parametrize("name", ["LiveLabel", "LiveTextBox", "LiveRadioButton", "LiveCheckBox"])
def test_any_value_shows_as_its_text(place, name):
    widget = place(name)
    assert type(widget).text(widget) == "Hello"
    widget.set_property("text", 42)
    assert (type(widget).text(widget), widget.properties["text"]) == ("42", 42)


@pytest.mark.parametrize("name", ["LiveLabel", "LiveNumericUpDown"])
def test_the_nine_alignments(place, name):
    widget = place(name)
    assert widget.alignment() == Qt.AlignVCenter | Qt.AlignLeft
    for alignment, flags in [
        ("BottomRight", Qt.AlignBottom | Qt.AlignRight),
        ("bottomright", Qt.AlignTop | Qt.AlignLeft),
        ("TopCenter", Qt.AlignTop | Qt.AlignHCenter),
        (None, Qt.AlignTop | Qt.AlignLeft),
    ]:
        widget.set_property("textFont/textAlign", alignment)
        assert widget.alignment() == flags


@pytest.mark.parametrize("name", ["LiveTextBox", "LiveDateTimePicker"])
def test_the_alignments_of_one_line_are_mirrored_right_to_left(place, name):
    widget = place(name, right_to_left=True)
    for alignment, side in [
        ("MiddleCenter", Qt.AlignHCenter),
        ("MiddleRight", Qt.AlignLeft),
        ("TopLeft", Qt.AlignLeft),
        ("BottomCenter", Qt.AlignLeft),
    ]:
        assert widget.get_alignment(alignment) == Qt.AlignVCenter | side
    widget.set_property("rightToLeft", False)
    assert widget.alignment() == Qt.AlignVCenter | Qt.AlignRight
    widget.set_property("textFont/textAlign", "MiddleLeft")
    assert widget.alignment() == Qt.AlignVCenter | Qt.AlignLeft


@every_widget
def test_bad_paths_and_values(place, capsys, name):
    widget = place(name)
    with pytest.raises(KeyError, match="Property 'no/such' not found in properties."):
        widget.get_property("no/such")
    with pytest.raises(TypeError):
        widget.get_property("width/x")
    for path in ("width/x", None, "width"):
        if name == "LiveLabel":
            widget.set_property(path, "wide")
            assert capsys.readouterr().out.startswith("Something went wrong:  ")
        else:
            with pytest.raises(TypeError):
                widget.set_property(path, "wide")
    assert widget.get_property("width") == "wide"


@every_widget
def test_a_widget_is_freed_with_its_parent(place, qtbot, name):
    parent = QWidget()
    widget = place(name, parent, **{"radioGroupId": "freed"} if "Radio" in name else {})
    if name == "LiveNumericUpDown":
        widget.on_value_changed(print)
    widget = weakref.ref(widget)
    gc.collect()
    assert widget() is not None
    sip.delete(parent)
    qtbot.waitUntil(lambda: widget() is None)  # PyQt drops a connection in the event loop
