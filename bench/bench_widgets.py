"""What the property protocol adds to the Qt calls that it has to make."""

from figures import Figure, time_ratio
from LiveLabel import LiveLabel
from PyQt5.QtGui import QFont
from PyQt5.QtWidgets import QApplication, QLabel, QWidget


def measure():
    application = QApplication([])
    window = QWidget()
    ours = LiveLabel(
        window, 1, "#2060c0", "#ffffff", 0, 0, 120, 40, "", "DejaVu Sans", "MiddleLeft", 14,
        True, False, False,
    )
    bare = QLabel(window)
    bare.setGeometry(0, 40, 120, 40)
    sheet = ours.styleSheet()
    window.show()
    application.processEvents()

    def bare_calls():
        bare.setStyleSheet("")
        font = QFont("DejaVu Sans", 14)
        font.setBold(True)
        font.setItalic(False)
        font.setUnderline(False)
        bare.setFont(font)
        bare.setStyleSheet(sheet)
        bare.setText("21.5")

    ratio = time_ratio(lambda: ours.set_property("text", "21.5"), bare_calls, 300)
    yield Figure("a label's `set_property`, against its bare Qt calls", ratio, "×", at_most=1.15)
