"""What the property protocol adds to the Qt calls that it has to make."""

from figures import Figure, time_ratio
from LiveLabel import LiveLabel
from PyQt5.QtGui import QFont
from PyQt5.QtWidgets import QApplication, QWidget


def measure():
    application = QApplication([])
    window = QWidget()
    label = LiveLabel(
        window, 1, "#2060c0", "#ffffff", 0, 0, 120, 40, "", "DejaVu Sans", "MiddleLeft", 14,
        True, False, False,
    )
    sheet = label.styleSheet()
    window.show()
    application.processEvents()

    def bare_calls():
        """On the same label, since Qt's cost depends on its focus and its alignment."""
        label.setStyleSheet("")
        font = QFont("DejaVu Sans", 14)
        font.setBold(True)
        font.setItalic(False)
        font.setUnderline(False)
        label.setFont(font)
        label.setStyleSheet(sheet)
        label.setText("21.5")

    ratio = time_ratio(lambda: label.set_property("text", "21.5"), bare_calls, 50, rounds=201)
    yield Figure("a label's `set_property`, against its bare Qt calls", ratio, "×", at_most=1.15)
