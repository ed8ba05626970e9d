import pytest
from LiveKy019Sensor import LiveKy019Sensor as Relay
from RPi import GPIO
from sim.pins import pin
from support import raising, received, run_host


@pytest.fixture(autouse=True)
def no_relay_left_open(qapp):
    yield
    Relay.close_all()


@pytest.mark.parametrize(
    "active_high, initial, level",
    [(True, None, 0), (False, None, 1), (True, "on", 1), (0, True, 0), (1, 0, 0), (False, "", 1)],
)
def test_the_pin_is_at_its_first_level_from_the_moment_it_is_an_output(active_high, initial, level):
    seen = []
    pin(17).watch(lambda wire: seen.append((wire.direction, wire.level)))
    relay = Relay("17", active_high, initial)
    assert seen == [("out", level)]
    assert relay.get_status() is bool(initial)


@pytest.mark.parametrize("active_high", [True, False])
def test_switching_announces_each_change_once(active_high):
    relay = Relay(17, ACTIVE_HIGH=active_high)
    announced = received(relay.toggled)
    assert (relay.turn_off(), relay.turn_off()) == (False, False)
    assert relay.turn_on() is True
    assert pin(17).level == active_high
    assert (relay.toggle(), relay.toggle()) == (False, True)
    assert announced == [False, True, False, True]


def test_the_poll_announces_what_others_do_to_the_pin(qtbot):
    relay = Relay(17)
    announced = received(relay.toggled)
    relay.start_event_update(1)
    GPIO.output(17, GPIO.HIGH)
    qtbot.waitUntil(lambda: announced == [True])
    relay.stop_event_update()
    assert not relay._timer.isActive()


def test_a_failing_poll_is_reported_once_and_stops(qtbot, capsys):
    relay = Relay(17, initial=True)
    relay.start_event_update(1)
    GPIO.cleanup(17)
    qtbot.waitUntil(lambda: not relay._timer.isActive())
    assert capsys.readouterr().err.count("RuntimeError: You must setup()") == 1
    assert relay._last_state is True and not relay._closed


def test_leaving_a_scope_switches_off_and_closes_for_good():
    with pytest.raises(KeyError), Relay(17) as relay:
        relay.turn_on()
        relay.start_event_update()
        announced = received(relay.toggled)
        raise KeyError
    assert announced == [False]
    assert (pin(17).direction, pin(17).latch) == ("in", 0)
    assert not relay._timer.isActive() and not Relay._instances
    for name in ("turn_on", "turn_off", "toggle", "get_status", "start_event_update"):
        with pytest.raises(RuntimeError, match=r"^Relay on GPIO 17 is closed\.$"):
            getattr(relay, name)()

    successor = Relay(17, initial=True)
    relay.close()
    assert successor.get_status()


def test_close_goes_on_after_an_error_but_not_after_ctrl_c(monkeypatch):
    relay = Relay(17)
    monkeypatch.setattr(GPIO, "output", raising(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        relay.close()
    monkeypatch.setattr(GPIO, "output", raising(RuntimeError()))
    relay.close()
    assert relay._closed and pin(17).direction == "in"


def test_close_all_also_closes_a_relay_whose_pin_was_refused():
    Relay(5, initial=True)
    with pytest.raises(ValueError):
        Relay(99)
    assert len(Relay._instances) == 2
    Relay.close_all()
    assert not Relay._instances and (pin(5).direction, pin(5).latch) == ("in", 0)


def test_open_relays_are_switched_off_when_the_process_ends():
    finished = run_host(
        """
        import atexit
        from sim.pins import pin
        atexit.register(lambda: print([(pin(n).direction, pin(n).latch) for n in (5, 6, 7)]))
        from LiveKy019Sensor import LiveKy019Sensor
        LiveKy019Sensor(5).turn_on()
        LiveKy019Sensor(6, ACTIVE_HIGH=False).turn_on()

        class Stuck(LiveKy019Sensor):
            def turn_off(self):
                raise RuntimeError("stuck")

        Stuck(7).turn_on()
        """
    )
    # Even the relay that cannot be switched off is let go: an output could be switched on again.
    assert (finished.stdout, finished.stderr) == ("[('in', 0), ('in', 1), ('in', 1)]\n", "")
