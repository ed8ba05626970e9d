from support import assert_exits_cleanly, run_host


def test_the_process_exits_while_daemon_threads_are_inside_our_calls():
    assert_exits_cleanly(
        """
        import threading, time
        from RPi import GPIO
        from LiveKy009Sensor import LiveKy009Sensor
        from LiveLedLight import LiveLedLight
        from LiveTimer import LiveTimer
        """,
        """
        class SlowError(Exception):
            def __str__(self):
                time.sleep(0.0002)
                return "slow"

        class Refusing:
            def __eq__(self, other):
                raise SlowError

        class Parting:
            def __del__(self, sleep=time.sleep):
                sleep(0.0002)

        class Quiet:
            write = flush = staticmethod(lambda *text: None)

        def forever(function):
            def repeat():
                started.release()
                while True:
                    function()

            threading.Thread(target=repeat, daemon=True).start()
            started.acquire()

        sys.stdout = Quiet()
        started = threading.Semaphore(0)
        board = LiveKy009Sensor(5, 6, 7)
        waiting, dropping = LiveTimer(60_000, False, None), LiveTimer(0, False, Parting)
        waiting.is_stop = dropping.is_stop = False
        sys.setswitchinterval(0.0002)

        forever(waiting.run)  # in a wait
        forever(dropping.run)  # in a destructor of ours
        forever(lambda: board.turn_red_led(1))  # in a call
        forever(lambda: board.turn_blue_led(Refusing()))  # in an error handler
        keeps_the_interpreter_dying = [Parting() for _ in range(5)]
        sys.modules["last"] = type(sys)("last")
        sys.modules["last"].slow = keeps_the_interpreter_dying
        del keeps_the_interpreter_dying
        """,
    )


def test_a_first_sleep_works_when_nothing_can_be_imported_any_more():
    finished = run_host(
        """
        from LiveKy012Sensor import LiveKy012Sensor

        class Host:
            def __init__(self):
                self.buzzer = LiveKy012Sensor(12)

            def __del__(self):
                self.buzzer.turn_off(0)
                print("silent")

        host = Host()
        """
    )
    assert (finished.stdout, finished.stderr) == ("silent\n", "")
