import itertools
import threading
import time

from LiveTimer import LiveTimer
from support import wait_until

AN_HOUR_MS = 3_600_000


def test_a_one_shot_fires_once_per_start_on_its_own_thread_and_never_early():
    calls = []
    timer = LiveTimer(30, False, lambda: calls.append((threading.current_thread(), time.monotonic())))
    for count in (1, 2):
        started = time.monotonic()
        timer.start()
        timer.timer.join()
        thread, moment = calls[-1]
        assert len(calls) == count and moment - started >= 0.03
        assert thread is timer.timer and not thread.daemon


def test_a_one_shot_keeps_to_the_monotonic_clock_in_short_sleeps(monkeypatch, pauses):
    hours = itertools.count(0, 3600)
    monkeypatch.setattr("time.time", lambda: next(hours))  # a wall clock being set meanwhile
    fired = []
    timer = LiveTimer(50, False, lambda: fired.append(time.monotonic()))
    started = time.monotonic()
    timer.start()
    timer.timer.join()
    assert fired[0] - started >= 0.05
    assert pauses and max(pauses) <= 0.001


def test_a_waiting_one_shot_can_be_stopped_or_shortened(capsys):
    calls = []
    timer = LiveTimer(AN_HOUR_MS, False, lambda: calls.append(1))
    timer.start()
    timer.start()
    timer.stop()
    timer.timer.join()
    assert calls == []
    assert capsys.readouterr().out == "You can't start a thread that is already running\n"

    timer.start()
    timer.interval_sec = 0
    wait_until(lambda: calls == [1])


def test_a_loop_keeps_its_own_pace_until_it_is_stopped(pauses, capsys):
    timer = LiveTimer(AN_HOUR_MS, True, lambda: len(pauses) == 2 and timer.stop())
    timer.start()
    timer.timer.join()
    assert pauses == [0.2, 0.2, 0.2]
    assert capsys.readouterr().out == "\n"


def test_a_disabled_timer_does_not_start():
    timer = LiveTimer(1500, "loop", None)
    timer.set_is_enabled(0)
    timer.start()
    assert (timer.timer, timer.is_stop, timer.interval_sec) == (None, True, 1.5)
    assert (timer.get_is_enabled(), timer.get_is_loop()) == (0, "loop")
