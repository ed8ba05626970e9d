import pytest
from PyQt5.QtCore import QPoint, Qt
from support import run_host


def state(box):
    return box.checkState(), box.get_property("checked"), box.get_property("checkState")


@pytest.mark.parametrize(
    "checked, word, shown",
    [
        (True, "CHECKED", Qt.Checked),
        (1, "indeterminate", Qt.PartiallyChecked),
        (True, "Unchecked", Qt.Unchecked),
        (True, "other", Qt.Unchecked),
        ("True", "Checked", Qt.Unchecked),
        (False, None, Qt.Unchecked),
    ],
)
def test_the_first_state(place, checked, word, shown):
    assert state(place("LiveCheckBox", checked=checked, check_state=word)) == (shown, checked, word)


def test_clicks_and_keys_are_recorded(place, qtbot):
    box = place("LiveCheckBox")
    qtbot.mouseClick(box, Qt.LeftButton, pos=QPoint(8, 20))
    assert state(box) == (Qt.Checked, True, "Checked")
    qtbot.keyClick(box, Qt.Key_Space)
    assert state(box) == (Qt.Unchecked, False, "Unchecked")


def test_setting_the_state(place):
    box = place("LiveCheckBox", check_state="unchecked")
    for change, outcome in [
        (("checked", True), (Qt.Checked, True, "Checked")),
        (("checkState", "checked"), (Qt.Checked, True, "checked")),
        (("checked", False), (Qt.Unchecked, False, "Unchecked")),
        (("checked", True), (Qt.Checked, True, "Checked")),
        (("checked", False), (Qt.Unchecked, False, "Unchecked")),
        (("checkState", "INDETERMINATE"), (Qt.Unchecked, False, "INDETERMINATE")),
        (("checked", True), (Qt.PartiallyChecked, True, "Indeterminate")),
    ]:
        box.set_property(*change)
        assert state(box) == outcome
    with pytest.raises(AttributeError):
        box.set_property("checkState", None)


def test_loading_the_module_sets_the_resource_directory():
    run_host("import LiveCheckBox; assert LiveCheckBox.utils.RESOURCES_DIR == 'resources'")
