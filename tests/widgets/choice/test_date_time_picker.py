import pytest
from PyQt5 import sip
from PyQt5.QtCore import QDate, QDateTime, QEvent, Qt, QTimer
from PyQt5.QtWidgets import QApplication, QDialog
from support import received

FIRST = "2024-02-29 13:45:10"


@pytest.fixture
def press(qtbot):
    """Presses the picker, and has `act` work the dialog that opens."""

    def press(picker, act, button=Qt.LeftButton):
        QTimer.singleShot(0, lambda: act(QApplication.activeModalWidget()))
        qtbot.mousePress(picker, button)

    return press


def test_the_first_value(place):
    def shown(value):
        return place("LiveDateTimePicker", dateTimeValue=value).text()

    assert shown("2024-02-29T13:45:10") == shown(QDateTime(2024, 2, 29, 13, 45, 10)) == FIRST
    assert shown(FIRST) == ""
    before = QDateTime.currentDateTime().addSecs(-1)
    now = QDateTime.fromString(shown(None), "yyyy-MM-dd HH:mm:ss")
    assert before <= now <= QDateTime.currentDateTime()


def test_only_a_confirmed_dialog_changes_the_value(place, press, qtbot):
    picker = place("LiveDateTimePicker")
    changes = received(picker.datetimeChanged)

    def next_day_and_hour(dialog, button):
        qtbot.keyClick(dialog.calendar.focusProxy(), Qt.Key_Right)
        qtbot.keyClick(dialog.time_edit, Qt.Key_Up)
        qtbot.mouseClick(button, Qt.LeftButton)

    qtbot.keyClicks(picker, "typed")
    press(picker, lambda dialog: next_day_and_hour(dialog, dialog.cancel_button), Qt.RightButton)
    assert (picker.text(), changes) == (FIRST, [])
    press(picker, lambda dialog: next_day_and_hour(dialog, dialog.ok_button))
    assert picker.text() == picker.get_property("dateValue") == "2024-03-01 14:45:10"
    press(picker, lambda dialog: dialog.ok_button.click())
    assert changes == [QDateTime(2024, 3, 1, 14, 45, 10)] * 2

    QApplication.sendPostedEvents(None, QEvent.DeferredDelete)
    assert picker.findChildren(QDialog) == []


def test_setting_the_value(place, press):
    picker = place("LiveDateTimePicker")
    changes = received(picker.datetimeChanged)
    picker.set_property("dateValue", "2030-01-01T00:00:00")
    assert picker.text() == picker.get_property("dateValue") == FIRST
    picker.set_property("dateValue", QDateTime(2030, 1, 2, 3, 4, 5))
    assert picker.text() == picker.get_property("dateValue") == "2030-01-02 03:04:05"

    opened_on = []
    press(picker, lambda dialog: (opened_on.append(dialog.calendar.selectedDate()), dialog.close()))
    assert (opened_on, changes) == ([QDate(2030, 1, 2)], [])


def test_the_picker_may_be_deleted_while_its_dialog_is_open(place, press, capsys):
    picker = place("LiveDateTimePicker")
    press(picker, lambda dialog: picker.deleteLater())
    assert sip.isdeleted(picker) and capsys.readouterr().err == ""
