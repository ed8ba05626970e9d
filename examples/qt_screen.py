"""The project's screen: the Qt widgets, where a designer would have put them."""

from PyQt5.QtWidgets import QFrame, QMainWindow

from LiveButton import LiveButton
from LiveLabel import LiveLabel
from LiveProgressBar import LiveProgressBar
from LiveRadioButton import LiveRadioButton
from LiveScreen import Screen
from LiveTextBox import LiveTextBox
from LiveToggle import LiveToggle
from style import BLUE, CARD, FAINT_INK, FONT, GREEN, INK, PAPER, TRACK


class QtScreen(QMainWindow):
    def __init__(self):
        super().__init__()
        self.settings = Screen(self, 1, "Greenhouse", 780, 540, PAPER)
        label(self, "Greenhouse", at(20, 14, 360, 30), font(22, bold=True), back_color=PAPER)
        label(self, "Qt widgets", at(20, 44, 360, 18), font(12), FAINT_INK, PAPER)

        card = self.add_card(76, "Pump", "a toggle switches a relay")
        self.pump_state = label(card, "Off", at(204, 22, 80, 24), font(14, "MiddleRight"))
        self.pump_switch = LiveToggle(
            card, id=0, back_color=TRACK, fore_color=INK, text_font=FONT, checked=False,
            togglerBackColorOn=CARD, togglerBackColorOff=CARD, backColorTwo=GREEN,
            type="toggle", zIndex=0, **at(296, 20, 56, 28),
        )

        card = self.add_card(154, "Tank", "a timer reads a sensor")
        self.tank_level = label(card, "", at(296, 12, 56, 22), font(14, "MiddleRight"))
        self.tank_bar = LiveProgressBar(
            card, id=0, back_color=TRACK, fore_color=BLUE, text_font=FONT, value=0, minimum=0,
            maximum=100, step=1, type="bar", zIndex=0, **at(196, 39, 156, 12), **border(0),
        )

        card = self.add_card(232, "Vent", "a button turns a stepper")
        self.opening = choice(card, "Open", at(204, 13, 66, 20), checked=True)
        choice(card, "Shut", at(204, 35, 66, 20), checked=False)
        self.turn_button = button(card, "Turn", at(276, 18, 76, 32))

        card = self.add_card(310, "Doorbell", "an edge reaches the screen")
        self.rings = label(card, "Rings: 0", at(232, 22, 120, 24), font(14, "MiddleRight"))

        card = self.add_card(388, "Message", "goes to the LCD and the matrix", height=132)
        self.message = LiveTextBox(
            card, id=0, back_color=CARD, fore_color=INK, text_value="Welcome", read_only=False,
            password_char=False, right_to_left=False, type="text", zIndex=0,
            **at(16, 78, 252, 34), **font(14), **border(6, size=1),
        )
        self.message.setTextMargins(6, 0, 6, 0)
        self.send_button = button(card, "Send", at(276, 78, 76, 34))

    def add_card(self, top, title, caption, height=68):
        card = QFrame(self, objectName="card")
        card.setGeometry(20, top, 368, height)
        card.setStyleSheet(f"#card {{ background-color: {CARD}; border-radius: 10px; }}")
        label(card, title, at(16, 13, 170, 22), font(15, bold=True))
        label(card, caption, at(16, 36, 220, 18), font(12), FAINT_INK)
        return card


def label(parent, text, place, text_font, fore_color=INK, back_color=CARD):
    return LiveLabel(parent, 0, back_color, fore_color, text=text, **place, **text_font)


def button(parent, text, place):
    return LiveButton(
        parent, id=0, back_color=GREEN, fore_color=CARD, text=text, read_only=False,
        image_enabled=False, bg_image_name="", image_path="", image_align="MiddleCenter",
        type="button", z_index=0, **place, **font(13, "MiddleCenter", bold=True), **border(6),
    )


def choice(parent, text, place, checked):
    return LiveRadioButton(
        parent, id=0, text_value=text, back_color=CARD, fore_color=INK, checked=checked,
        check_state="", radioGroupId=None, **place, **font(13),
    )


# The groups of arguments that the constructors have in common.


def at(x, y, width, height):
    return dict(pos_x=x, pos_y=y, width=width, height=height)


def font(size, alignment="MiddleLeft", bold=False):
    return dict(
        text_font=FONT, text_size=size, text_font_align=alignment,
        is_text_bold=bold, is_text_italic=False, is_text_underline=False,
    )


def border(radius, size=0):
    return dict(
        border_enabled=True, border_size=size, border_color=TRACK,
        border_radius_enabled=True, bl=radius, br=radius, tl=radius, tr=radius,
    )
