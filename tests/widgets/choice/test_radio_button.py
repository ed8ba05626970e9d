import pytest
from LiveRadioButton import RadioButtonGroupManager
from PyQt5.QtCore import QPoint, Qt
from PyQt5.QtWidgets import QWidget


@pytest.fixture(autouse=True)
def no_groups(monkeypatch):
    monkeypatch.setattr(RadioButtonGroupManager, "_groups", {})


def states(*buttons):
    shown = [button.isChecked() for button in buttons]
    assert shown == [button.get_property("checked") for button in buttons]
    return shown


@pytest.mark.parametrize("group", ["speed", 0, ""])
def test_one_button_of_a_group_is_checked_whatever_its_screen(place, qtbot, group):
    other_screen = QWidget()
    first = place("LiveRadioButton", radioGroupId=group, checked=True)
    outsider = place("LiveRadioButton", radioGroupId="other", checked=True, pos_y=100)
    second = place("LiveRadioButton", other_screen, radioGroupId=group, checked=True)
    assert states(first, second) == [False, True]
    qtbot.mouseClick(first, Qt.LeftButton, pos=QPoint(8, 20))
    assert states(first, second) == [True, False]
    second.set_property("checked", True)
    assert states(first, second) == [False, True]
    first.setCheckState(True)
    first.set_property("checked", False)  # Qt keeps one checked
    assert states(first, second, outsider) == [True, False, True]
    assert first.button_group is second.button_group is RadioButtonGroupManager.get_group(group)


def test_changing_the_group(place):
    first = place("LiveRadioButton", radioGroupId=1, checked=True)
    second = place("LiveRadioButton", radioGroupId=None, checked=True)
    assert second.button_group is None
    second.set_property("radioGroupId", 1)
    assert states(first, second) == [False, True]
    second.setGroupId(None)
    first.setCheckState(True)
    assert states(first, second) == [True, True] and second.get_property("radioGroupId") is None

    RadioButtonGroupManager.enforce_single_check("unknown", first)
    assert list(RadioButtonGroupManager._groups) == [1]
