import threading

import pytest
from support import assert_exits_cleanly, on_another_thread, received


def test_completion_is_announced_each_time_the_value_reaches_the_maximum(place, colour_at):
    bar = place("LiveProgressBar", value=100)
    completions = received(bar.progressCompleted)
    for value, count in [(100, 0), (0, 0), (100, 1), (100, 1), (50, 1), (100, 2), (50, 2)]:
        bar.set_progress(value)
        assert (bar.value(), len(completions)) == (value, count)
    assert (colour_at(bar, 50, 20), colour_at(bar, 70, 20)) == ("#ffffff", "#2060c0")
    bar.set_property("maximum", 50)
    assert (len(completions), bar.get_property("value")) == (2, 100)


def test_the_range(place):
    bar = place("LiveProgressBar")
    bar.set_range(-5, 500)
    bar.set_property("minimum", 5)
    assert (bar.minimum(), bar.maximum()) == (5, 100)
    for value in (4, 101, 2**70):
        with pytest.raises(ValueError, match="Value out of range!"):
            bar.set_property("value", value)
        with pytest.raises(ValueError, match="Value out of range!"):
            on_another_thread(bar.set_progress, value)
    assert (bar.value(), bar.get_property("value")) == (10, 2**70)


def test_a_worker_drives_the_bar_without_waiting_for_the_gui_thread(place, qtbot):
    bar = place("LiveProgressBar")
    sheet, values, threads = bar.styleSheet(), received(bar.valueChanged), []
    bar.progressCompleted.connect(lambda: threads.append(threading.current_thread()))

    def work():
        bar.set_progress(True)
        bar.set_property("foreColor", "#00ff00")
        bar.set_property("value", 30)
        bar.set_property("maximum", 50)
        bar.set_progress(60)  # still within the range, but no longer when its turn comes
        bar.update_style()
        bar.update_border()
        bar.set_progress(50)

    on_another_thread(work)
    assert (bar.styleSheet(), bar.value(), bar.maximum()) == (sheet, 10, 100)
    qtbot.waitUntil(lambda: threads == [threading.main_thread()])
    assert (bar.styleSheet(), values) == (sheet.replace("#ffffff", "#00ff00"), [1, 30, 50])


def test_the_process_ends_cleanly_while_a_worker_drives_the_bar():
    assert_exits_cleanly(
        """
        import itertools, os, threading, time
        from LiveProgressBar import LiveProgressBar
        from PyQt5.QtWidgets import QApplication, QWidget
        os.environ["QT_LOGGING_RULES"] = "default.warning=false"
        """,
        """
        app = QApplication([])
        window = QWidget()
        bar = LiveProgressBar(window, 1, "#000000", "#ffffff", "", 0, 0, 9, 90, 9, "", 0, 0, 1, 0,
                              0, "", False, 0, 0, 0, 0, False)
        bar.progressCompleted.connect(app.quit)

        def work():
            for value in itertools.cycle(range(10)):
                try:
                    bar.set_property("value", value)
                except RuntimeError:
                    return  # the bar has been deleted
                time.sleep(0.0001)

        threading.Thread(target=work, daemon=True).start()
        app.exec_()
        """,
    )
