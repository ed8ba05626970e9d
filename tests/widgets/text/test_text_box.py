from PyQt5.QtCore import Qt
from PyQt5.QtWidgets import QLineEdit


def test_what_the_user_types_is_read_from_the_editor(place, qtbot):
    box = place("LiveTextBox", password_char="*")
    qtbot.keyClick(box, Qt.Key_Backspace)
    qtbot.keyClicks(box, "!?")
    box.set_property("foreColor", "red")
    assert box.get_text() == box.get_property("text") == "Hell!?"
    assert box.properties["text"] == "Hello"
    assert "Hell" not in box.displayText()

    box.set_property("passwordChar", "")
    assert box.displayText() == "Hell!?"
    box.set_password_mode()
    assert box.echoMode() == QLineEdit.Password


def test_read_only(place, qtbot):
    box = place("LiveTextBox", read_only=True)
    qtbot.keyClicks(box, "a")
    box.set_property("readOnly", False)
    qtbot.keyClicks(box, "b")
    assert box.get_text() == "Hellob"
