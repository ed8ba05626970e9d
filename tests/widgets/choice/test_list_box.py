import pytest
from PyQt5.QtCore import Qt
from support import received


def rows(box):
    return [box.item(row).text() for row in range(box.count())]


def test_selection(place, qtbot):
    box = place("LiveListBox", text_items=["a", "b", "a"], height=150)
    chosen = received(box.itemSelected)
    for index in (-1, 3, 2**70):
        box.select_item(index)
    for name in ("A", None):
        box.select_item_by_name(name)
    assert (chosen, box.get_property("itemSelected")) == ([], None)

    for _ in range(2):
        qtbot.mouseClick(box.viewport(), Qt.LeftButton, pos=box.visualItemRect(box.item(1)).center())
    qtbot.keyClick(box, Qt.Key_Down)
    assert (chosen, box.get_property("itemSelected")) == (["b", "b"], "a")
    box.select_item(1)
    box.select_item_by_name("a")
    assert (chosen[2:], box.currentRow()) == (["b", "a"], 0)


@pytest.mark.parametrize(
    "operation, arguments, texts",
    [
        ("add_item", [" c "], ["a", "b", "a", " c "]),
        ("add_item", [""], ["a", "b", "a"]),
        ("remove_selected_item", [], ["a", "b"]),
        ("remove_item", ["a"], ["b", "a"]),
        ("remove_item", ["A"], ["a", "b", "a"]),
        ("update_item", ["a", "c"], ["c", "b", "a"]),
        ("update_item", [None, "c"], ["a", "b", "c"]),
        ("update_item", ["a"], ["a", "b", "a"]),
        ("update_item", [], ["a", "b", "a"]),
    ],
)
def test_edits_keep_the_callers_list_in_step_with_the_rows(place, operation, arguments, texts):
    given = ["a", "b", "a"]
    box = place("LiveListBox", text_items=given)
    box.select_item(2)
    chosen = received(box.itemSelected)
    getattr(box, operation)(*arguments)
    assert rows(box) == given == texts
    assert box.get_property("text_items") is given and chosen == []


def test_a_list_that_the_host_has_changed(place):
    given = ["a", "b", "c"]
    box = place("LiveListBox", text_items=given)
    given[:] = ["c", "x"]
    box.update_item("a", "z")
    box.select_item(2)
    box.remove_selected_item()
    box.remove_item("b")
    assert (rows(box), given, box.get_property("itemSelected")) == (["z"], ["x"], None)


def test_replacing_all_items(place):
    box = place("LiveListBox", text_items=None)
    box.add_item("first")
    for refused in ("ab", ("a",), None):
        with pytest.raises(ValueError, match="The input must be a list of strings."):
            box.set_property("text_items", refused)
    assert rows(box) == box.get_property("text_items") == ["first"]
    box.set_property("text_items", ["\u00a0a\n", "", " ", 5, "b"])
    assert rows(box) == box.get_property("text_items") == ["a", "b"]


def test_a_receiver_may_empty_the_list_during_a_selection(place):
    box = place("LiveListBox", text_items=["a"])
    chosen = received(box.itemSelected)
    box.currentRowChanged.connect(lambda row: row == 0 and box.update_items([]))
    box.select_item(0)
    assert (rows(box), chosen) == ([], [])
