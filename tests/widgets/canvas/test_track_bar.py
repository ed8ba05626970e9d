import pytest
from tk_widgets import box, cell, coordinates, track_bar


def thumb_x(bar):
    return bar.coords(bar.thumb)[0] + 10


def test_a_new_bar(tk_root):
    bar = track_bar(tk_root)
    assert (box(bar.master), box(bar)) == ((10, 0, 220, 30), (0, 0, 220, 30))
    assert (coordinates(bar), bar.value) == ([[10, 15, 210, 15], [0, 5, 20, 25]], 0)
    colors = [bar["bg"], *(bar.itemcget(item, "fill") for item in bar.find_all())]
    assert colors == ["#ffffff", "#808080", "#0000ff"]
    gridded = track_bar(tk_root, cell=(2, 3)).master
    assert (cell(gridded), box(gridded)[2:]) == ((2, 3), (220, 30))


def test_the_thumb_follows_the_first_button_along_the_whole_of_a_wide_bar(tk_root):
    bar = track_bar(tk_root, width=600)
    assert box(bar) == (0, 0, 600, 30)
    for event, x, expected in [
        ("<Button-1>", 155, (155, 25)),
        ("<B1-Motion>", 599, (590, 100)),
        ("<B1-Motion>", -40, (10, 0)),
        ("<Motion>", 300, (10, 0)),
        ("<Button-3>", 300, (10, 0)),
    ]:
        bar.event_generate(event, x=x, y=3)
        assert (thumb_x(bar), bar.value) == expected


def test_the_host_moves_the_thumb_within_the_range(tk_root):
    bar = track_bar(tk_root, minimum=100, maximum=200)
    for move, value in [
        (lambda: bar.set(140), 140),
        (bar.step_progress, 150),
        (lambda: bar.set(250), 200),
        (lambda: bar.update_progress(-20), 100),
        (lambda: bar.update_progress(192.5), 192.5),
        (bar.step_progress, 200),
        (lambda: bar.set_property("value", 0), 100),
        (lambda: bar.process_set_property("value", 900), 200),
    ]:
        move()
        assert (bar.get_property("value"), thumb_x(bar)) == (value, 10 + (value - 100) * 2)
        assert isinstance(bar.value, float)
    assert bar.calculate_thumb_x(250) == 310


def test_odd_ranges_and_widths(tk_root):
    backwards = track_bar(tk_root, minimum=100, maximum=0)
    backwards.set(25)
    assert thumb_x(backwards) == 160
    backwards.update_progress(25)
    assert backwards.value == 100

    narrow = track_bar(tk_root, width=15)
    narrow.move_thumb(12)
    assert (thumb_x(narrow), narrow.value) == (10, 0)

    with pytest.raises(ZeroDivisionError):
        track_bar(tk_root, minimum=5, maximum=5)
    no_travel = track_bar(tk_root, width=20)
    with pytest.raises(ZeroDivisionError):
        no_travel.set(7)
    assert no_travel.value == 7


def test_a_resized_bar_keeps_its_value_and_its_thumb_on_the_track(tk_root):
    bar = track_bar(tk_root)
    bar.set(25)
    for name, value, frame in [
        ("posX", 30, (30, 0, 220, 30)),
        ("posY", 40, (30, 40, 220, 30)),
        ("width", 20, (30, 40, 20, 30)),
        ("width", 420, (30, 40, 420, 30)),
        ("height", 50, (30, 40, 420, 50)),
    ]:
        bar.set_property(name, value)
        assert (box(bar.master), box(bar)[2:]) == (frame, frame[2:])
    assert (coordinates(bar), bar.value) == ([[10, 25, 410, 25], [100, 15, 120, 35]], 25)
