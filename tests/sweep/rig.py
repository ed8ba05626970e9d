"""A host for one entry of the catalogue. It changes its whole process, so it needs its own."""

import contextlib
import faulthandler
import gc
import inspect
import os
import signal
import sys
import threading
import time
import weakref
from _tkinter import DONT_WAIT

import sim
from catalogue import SOUND, Made
from PyQt5 import sip
from PyQt5.QtCore import QEvent, QObject, QTimer
from PyQt5.QtWidgets import QApplication, QWidget
from RPi import GPIO
from sim import clock, pins

PATIENCE = 60  # seconds, after which a call counts as hung
MOST_SLEEPS = 1000  # in one call, after which it gets a Ctrl-C
LONGEST_WAIT = 10  # seconds that a call may wait, after which it gets a Ctrl-C


def is_ours(function):
    return type(getattr(function, "__func__", function)).__name__ == "component_function"


def operations_of(owner):
    """The names of the public methods and properties of a class, or the functions of a module."""
    names = []
    for name in dir(owner):
        found = inspect.getattr_static(owner, name, None)
        is_public = not name.startswith("_") or name in ("__enter__", "__exit__", "__del__")
        if is_public and is_ours(found.fget if isinstance(found, property) else found):
            names.append(name)
    return names


def parameters_of(function):
    if not is_ours(function):
        return {}
    parameters = inspect.signature(function).parameters.values()
    return {each.name: each for each in parameters if each.name != "self"}


class Rig:
    def __init__(self, entry, journal):
        self.entry = entry
        self._journal = os.open(journal, os.O_WRONLY)
        self._sleeps = 0
        self._call = None  # the call under way, and when it began
        signal.signal(signal.SIGINT, self._on_ctrl_c)
        threading.Thread(target=self._press_ctrl_c_on_long_calls, daemon=True).start()
        self._locks = weakref.WeakSet()
        self._parameters = {}
        self._tk = self.window = None
        faulthandler.enable()
        faulthandler.register(signal.SIGALRM, chain=True)
        self._app = QApplication([])
        self._skip_sleeps()
        self._notice_locks()
        self._answer_dialogs()
        self.module = sim.load(entry.module)
        self.cls = getattr(self.module, entry.name)
        gc.collect()
        gc.freeze()

    @contextlib.contextmanager
    def trial(self, description):
        """A freshly wired Pi and window. If the process dies in there, the journal says of what."""
        os.pwrite(self._journal, f"{self.entry}: {description}\n".encode(), 0)
        signal.alarm(PATIENCE)
        sim.reset()
        GPIO.setmode(GPIO.BCM)
        if self.entry.wire:
            self.entry.wire()
        self._open_window()
        yield
        self.close_window()
        for thread in threading.enumerate():
            if not thread.daemon and thread is not threading.main_thread():
                thread.join()
        self._app.processEvents()
        self._app.sendPostedEvents(None, QEvent.DeferredDelete)
        if self.entry.let_go:
            self.entry.let_go()
        gc.collect()

    def parameters(self, name):
        if name not in self._parameters:
            owner = self.cls if hasattr(self.cls, name) else self.module
            self._parameters[name] = parameters_of(getattr(owner, name))
        return self._parameters[name]

    def arguments(self, name, changes):
        sound = {**SOUND, **self.entry.given}
        if self.window is None:
            del sound["parent"]
        arguments = {}
        for key, parameter in self.parameters(name).items():
            if key in sound:
                value = sound[key]
                arguments[key] = value.make(self) if isinstance(value, Made) else value
            elif parameter.default is parameter.empty and parameter.kind != parameter.VAR_KEYWORD:
                raise LookupError(f"the catalogue has no sound {key} for {name}")
        return {**arguments, **changes}

    def blank(self):
        return self.cls.__new__(self.cls)

    def build(self):
        """A sound component, set going."""
        component = self.blank()
        for name in ("__init__", *self.entry.start):
            self._sleeps = 0
            getattr(component, name)(**self.arguments(name, {}))
        return component

    def call(self, target, name, /, **changes):
        """Calls a method or reads a property, which may raise. Gives the error, if any."""
        arguments = self.arguments(name, changes)
        self._sleeps = 0
        try:
            found = getattr(target, name)
            if is_ours(found):
                self._call = object(), time.perf_counter()
                try:
                    found(**arguments)
                finally:
                    self._call = None
        except SystemError:
            raise  # a C++ exception, or a broken rule of Python's C interface
        except (Exception, KeyboardInterrupt) as error:
            return repr(error)
        return None

    def let_run(self, component):
        """Has what a call may have left behind happen now: edges, ticks, posted calls, painting."""
        for pin in map(pins.pin, pins.in_use()):
            if pin.detection is not None:
                pin.drive(1 - pin.level)
                pin.drive(1 - pin.level)
        for member in list(vars(component).values()):
            if isinstance(member, QTimer) and not sip.isdeleted(member) and member.isActive():
                member.setInterval(0)
        if isinstance(component, QWidget):
            with contextlib.suppress(RuntimeError):  # it has no Qt side
                QWidget.show(component)
        self._app.processEvents()
        if self._tk is not None:
            for _ in range(50):  # `update` would never return from a spinner without a delay
                self._tk.dooneevent(DONT_WAIT)

    def release(self, component):
        for name in self.entry.release:
            self.call(component, name)

    def destroy(self, component):
        """Takes the Qt or Tk side away from under a component, as closing a screen does."""
        owner = getattr(component, "signals", component)
        if isinstance(owner, QObject):
            sip.delete(owner)
        self.close_window()

    def assert_no_lock_is_held(self):
        for lock in list(self._locks):
            assert not getattr(lock, "_is_owned", bool)(), "a lock was left held"
            # A thread of the component may have it for a moment.
            assert lock.acquire(timeout=PATIENCE / 3), "a lock was left held"
            lock.release()

    def close_window(self):
        if self._tk is not None:
            self.window.destroy()
        elif self.window is not None and not sip.isdeleted(self.window):
            sip.delete(self.window)

    def _open_window(self):
        if self.entry.toolkit == "qt":
            self.window = QWidget()
            self.window.resize(160, 80)
            self.window.show()
        elif self.entry.toolkit == "tk":
            import tkinter

            self._tk = self._tk or tkinter.Tk()
            self.window = tkinter.Frame(self._tk, name="window", width=160, height=80)
            self.window.pack()

    def _press_ctrl_c_on_long_calls(self):
        """Gives a call that waits for longer than LONGEST_WAIT a Ctrl-C, as a user would."""
        main, pressed = threading.main_thread().ident, None
        while True:
            threading.Event().wait(1)
            call = self._call
            if call is not None and call is not pressed and time.perf_counter() - call[1] > LONGEST_WAIT:
                pressed = call
                signal.pthread_kill(main, signal.SIGINT)

    def _on_ctrl_c(self, *_):
        if self._call is not None:  # one that comes as the call ends is not for the rig
            raise KeyboardInterrupt

    def _skip_sleeps(self):
        """The main thread's sleeps take no time, and other threads' a millisecond at most."""
        real_sleep = time.sleep

        def sleep(seconds):
            if not (isinstance(seconds, (int, float)) and 0 <= seconds < 2**31):
                real_sleep(seconds)  # which refuses it
            if threading.current_thread() is not threading.main_thread():
                return real_sleep(min(seconds, 0.001))
            clock.skip(seconds)
            self._sleeps += 1
            if self._sleeps == MOST_SLEEPS:
                raise KeyboardInterrupt

        def now():
            clock.skip(10e-6)  # what a poll takes
            return clock.skipped()

        time.sleep, time.time = sleep, now
        time.monotonic_ns = lambda: round(now() * 1e9)

    def _notice_locks(self):
        def noticing(create):
            def create_and_notice():
                lock = create()
                self._locks.add(lock)
                return lock

            return create_and_notice

        threading.Lock, threading.RLock = noticing(threading.Lock), noticing(threading.RLock)

    def _answer_dialogs(self):
        def accept():
            if self._app.activeModalWidget() is not None:
                self._app.activeModalWidget().accept()

        if self.entry.toolkit == "qt":
            self._user = QTimer(interval=1, timeout=accept)
            self._user.start()
        elif self.entry.toolkit == "tk":
            from tkinter import colorchooser

            colorchooser.askcolor = lambda *_, **__: ((16, 32, 48), "#102030")


def run(sweep, entry, journal):
    sweep(Rig(entry, journal))
    sys.stderr.flush()
    os._exit(0)  # exits have a test of their own
