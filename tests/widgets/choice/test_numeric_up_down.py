import pytest
from PyQt5.QtCore import QPoint, Qt
from support import raising


def test_the_tree_follows_the_user(place, qtbot):
    box = place("LiveNumericUpDown", value=150)
    assert (box.value(), box.get_property("value")) == (100, 150)
    box.selectAll()
    qtbot.keyClicks(box, "42")
    assert box.get_property("value") == 42
    box.set_property("step", 5)
    qtbot.mouseClick(box, Qt.LeftButton, pos=QPoint(110, 10))
    assert box.get_property("value") == 47


def test_a_refused_value_is_not_kept(place):
    box = place("LiveNumericUpDown")
    for value in (-1, 101, 2**70):
        box.set_value(value)
        box.set_property("value", value)
    with pytest.raises(TypeError):
        box.set_property("value", "7")
    assert box.value() == box.get_property("value") == 10


def test_callbacks_hear_every_change_in_their_order(place, capsys):
    box, heard = place("LiveNumericUpDown"), []
    box.on_value_changed(lambda value: heard.append(("first", box.get_property("value"))))
    box.on_value_changed(raising(TypeError("broken")))
    box.on_value_changed(lambda value: heard.append(("last", value)))
    box.set_value(100)
    box.set_property("value", 100)
    box.set_property("maximum", 50)
    assert heard == [("first", 100), ("last", 100), ("first", 50), ("last", 50)]
    assert capsys.readouterr().err.count("TypeError: broken") == 2

    box.set_property("minimum", 20)
    box.handle_value_change(heard.append, 19)
    assert (heard[4:], box.value(), box.minimum(), box.maximum()) == ([19], 50, 20, 50)


def test_a_callback_may_correct_the_value(place):
    box, heard = place("LiveNumericUpDown"), []
    box.on_value_changed(lambda value: box.set_value(min(value, 20)))
    box.on_value_changed(heard.append)
    box.set_value(70)
    assert (box.value(), box.get_property("value"), heard) == (20, 20, [20])
