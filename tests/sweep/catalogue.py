"""How to wire, build, start and release each public class. Its methods are found by looking."""

import atexit
import importlib
import itertools
from dataclasses import dataclass, field
from types import SimpleNamespace

from RPi import GPIO
from sim import pins
from sim.parts.ads1115 import Ads1115
from sim.parts.dht import Dht22
from sim.parts.hd44780 import Hd44780
from sim.parts.ht16k33 import Ht16k33Matrix
from sim.parts.max31855 import Max31855
from sim.parts.max7219 import Max7219Chain
from sim.parts.mpu6050 import Mpu6050
from support import WIDGET_DESIGN


@dataclass
class Entry:
    module: str
    name: str = None  # of the class, if it differs from the module's
    wire: object = None  # puts the simulated parts in place
    toolkit: str = None  # "qt" or "tk", for what is put on a window
    given: dict = field(default_factory=dict)  # arguments that differ from SOUND
    start: tuple = ()  # the methods that set it going
    release: tuple = ()  # the methods that end it
    let_go: object = None  # drops what keeps it alive by design
    has_calendar: bool = False  # Qt's own keeps some memory each time that it is painted
    variant: str = ""

    def __post_init__(self):
        self.name = self.name or self.module

    def __str__(self):
        return f"{self.module}.{self.name}{self.variant and f'[{self.variant}]'}"


class Made:
    """An argument that is made anew for each call, by `make(rig)`."""

    def __init__(self, make):
        self.make = make


def ignore(*arguments):
    pass


def new(module, name, *arguments):
    return getattr(importlib.import_module(module), name)(*arguments)


def left_click(rig):
    from PyQt5.QtCore import QEvent, QPointF, Qt
    from PyQt5.QtGui import QMouseEvent

    button = Qt.LeftButton
    return QMouseEvent(QEvent.MouseButtonPress, QPointF(5, 5), button, button, Qt.NoModifier)


WINDOW = Made(lambda rig: rig.window)
CALIBRATION = dict(x_min=0.1, x_center=1.6, x_max=3.2, y_min=0.1, y_center=1.6, y_max=3.2)

# A sound argument for each name of a parameter. One that is not here keeps its default.
SOUND = dict(
    WIDGET_DESIGN,
    # pins and buses
    pin=17, pin_number=17, gpio_pin=4, digital_pin=17, button_pin=13, clk_pin=5, dt_pin=6,
    red_pin=17, green_pin=27, blue_pin=22, trigger_pin=23, echo_pin=24, dir_pin=20, step_pin=21,
    red_pin_number=17, green_pin_number=27, blue_pin_number=22, enable_pin=16,
    channel=0, analog_channel=0, pull_up_down=GPIO.PUD_UP, edge=GPIO.BOTH, bounce_time=2,
    # sensors and outputs
    callback=ignore, handler=ignore, event=5, ms=1, interval_ms=1, interval=0.001, time_ms=1,
    threshold=1.5, direction="rising", max_silence_ms=1, max_distance=50, unit="cm", state=1,
    frequency=440, freq=440, duration=20, alert_name="notify", r=255, g=128, b=0, steps=2,
    global_brightness=0.5, clockwise=True, pulses=3, speed_pps=2000, accel_ms=1, decel_ms=1,
    is_on_loop=False, enabled=True, data=Made(lambda rig: dict(CALIBRATION)),
    # displays
    col=1, row=1, cols=16, rows=2, slot=0, bitmap8=(0x0A,) * 8, on=True, x=1, y=1, level=0.5,
    pos=(0, 0), img=Made(lambda rig: new("PIL.Image", "new", "1", (32, 8))),
    # widgets
    parent=WINDOW, frame=WINDOW, win=WINDOW, root=WINDOW, canvas=WINDOW, widget=WINDOW,
    title="Title", z_index=2, bg_image_name="a.png", image_path="a.png", image_align="TopLeft",
    image_enabled=True, alignment="TopLeft", property_name="width", rgba="rgba(1, 2, 3, 0.5)",
    text_items=Made(lambda rig: ["one", "two"]), items=Made(lambda rig: ["three"]), index=0,
    item="one", item_name="one", old_text="one", new_text="uno", min_value=0, max_value=50,
    new_value=5, radioGroupId=1, group_id=1, checked_button=None, layout_type="layout",
    loader_type="Ring", rowCol=None, color="#102030", line_color="#102030",
    pointer_color="#405060", video_link="film.mp4", msg="text",
    default_datetime=Made(lambda rig: new("PyQt5.QtCore", "QDateTime", 2024, 2, 29, 13, 45)),
    exc_type=None, exc_val=None, exc_tb=None, exc=None, tb=None,
)


def converter():
    Ads1115(volts=[1.65, 1.65, 1.65, 1.65])


def echo():
    # By polls and not by time, so that no machine is too slow to see it.
    pins.pin(SOUND["echo_pin"]).source = itertools.cycle([0, 0, 1, 1]).__next__


def dht():
    Dht22(SOUND["gpio_pin"])


def qt_widget(module, name=None, **traits):
    return Entry(module, name, toolkit="qt", given=dict(event=Made(left_click)), **traits)


def tk_widget(module, name=None, **traits):
    return Entry(module, name, toolkit="tk", given=dict(event=SimpleNamespace(x=30)), **traits)


LISTEN = ("add_event_listener",)
LCD_PINS = dict(rs_pin=5, en_pin=6, d4_pin=12, d5_pin=13, d6_pin=16, d7_pin=19, rw_pin=20)
MATRIX = dict(width=32, height=8, text="Hi", event_name="ON_SCROLL_COMPLETE")

CATALOGUE = [
    # outputs
    Entry("LiveKy019Sensor", start=("turn_on", "start_event_update"), release=("close",),
          let_go=atexit._clear),
    Entry("LiveLedLight", start=("turn_LED_on",), release=("close",)),
    Entry("LiveThreeeOutputModule", "LiveThreeOutputModule"),
    *map(Entry, ["LiveOneOutputModule", "LiveTwoOutputModule", "LiveKy009Sensor", "LiveKy029Sensor",
                 "LiveKy012Sensor", "LiveKy034Sensor", "LivePwmOutput"]),
    # lights
    Entry("LiveRgbLed", given=dict(event_name="ON_COLOR_CHANGE"), start=("on", "fade_to"),
          release=("close",)),
    *(Entry("LiveBuzzerSensor", variant=kind, given=dict(buzzer_type=kind), release=("cleanup",))
      for kind in ["ACTIVE", "PASSIVE"]),
    # inputs
    *(Entry(module, start=LISTEN)
      for module in ["LiveDigitalInput", "LiveKy003Sensor", "LiveKy004Sensor", "LiveKy010Sensor",
                     "LiveKy017Sensor", "LiveKy031Sensor", "LivePirSensor"]),
    Entry("LiveKy040Sensor", start=("add_event_listener_direction", "add_event_listener_button")),
    Entry("LiveKy050Sensor", wire=echo, release=("remove_event_listener", "cleanup")),
    # DHT
    Entry("LiveKy015Sensor", wire=dht, given=dict(sensor_type="DHT22", unit="F"),
          start=("temp_event", "start_polling"), release=("stop_polling",)),
    Entry("LiveKy015Sensor", "DHTReader", wire=dht, release=("exit",)),
    # threshold boards
    *(Entry(module, wire=converter, given=dict(edge="both"), start=(*LISTEN, "start_update"),
            release=("cleanup",))
      for module in ["LiveGasSensor", "LiveKy024Sensor", "LiveKy026Sensor", "LiveKy028Sensor",
                     "LiveKy037Sensor"]),
    # analog and bus sensors, and the joystick
    Entry("LiveKy035Sensor", wire=converter, release=("cleanup",)),
    Entry("LiveKy013Sensor", wire=converter, start=("start_update",), release=("stop_update",)),
    Entry("LiveKy039Sensor", wire=converter),
    Entry("LiveWaterLevelSensor", wire=converter),
    Entry("LiveSoilMoistureSensor", wire=converter, start=LISTEN),
    Entry("LiveMpuSensor", wire=Mpu6050),
    Entry("LiveThermocoupleSensor", wire=lambda: Max31855(chip_select=5),
          given=dict(pin_number=Made(lambda rig: importlib.import_module("board").D5))),
    Entry("LiveKy023Sensor", wire=converter, given=dict(pull_up_down="up", duration=1),
          start=("start_update",), release=("cleanup",)),
    # displays
    Entry("LiveLCD", variant="backpack", wire=lambda: Hd44780().on_backpack(),
          given=dict(text="H"), start=("init",), release=("cleanup",)),
    Entry("LiveLCD", variant="pins", given=dict(LCD_PINS, text="H"), start=("init",),
          release=("cleanup",)),
    Entry("LiveLedMatrix", "LedMatrix", variant="spi", wire=Max7219Chain,
          given=dict(MATRIX, interface="spi", mosi_pin=10, sclk_pin=11, cs_pin=8),
          start=("on", "scroll_text"), release=("stop_scroll",), let_go=atexit._clear),
    Entry("LiveLedMatrix", "LedMatrix", variant="i2c", wire=Ht16k33Matrix,
          given=dict(MATRIX, interface="i2c", width=8), start=("on", "scroll_text"),
          release=("stop_scroll",)),
    Entry("LiveLedMatrix", "Tiny5x7"),
    # stepper
    Entry("LiveStepperMotor", start=("set_rotate_continuous_params", "rotate"),
          release=("cleanup",)),
    # screens
    Entry("LiveTimer", release=("stop",)),
    qt_widget("LiveScreen", "Screen"),
    tk_widget("LivePanel"),
    tk_widget("LiveLayout"),
    tk_widget("utils", "DevNull"),
    # Qt widgets
    *map(qt_widget, ["LiveButton", "LiveLabel", "LiveTextBox", "LivePictureBox", "LiveToggle",
                     "LiveListBox", "LiveProgressBar", "LiveNumericUpDown", "LiveRadioButton",
                     "LiveCheckBox"]),
    qt_widget("LiveDateTimePicker", has_calendar=True),
    qt_widget("LiveDateTimePicker", "DateTimeDialog", has_calendar=True),
    qt_widget("LiveRadioButton", "RadioButtonGroupManager"),
    # Tk widgets
    tk_widget("LiveLoader"),
    *(tk_widget("LiveLoader", style)
      for style in ["BaseLoader", "RingLoader", "DualRingLoader", "CircleLoader", "FacebookLoader"]),
    tk_widget("LiveTrackBar"),
    tk_widget("LiveColorPicker", start=("display_color_picker",)),
    tk_widget("LiveVideo", start=("load", "pack", "play")),
]
