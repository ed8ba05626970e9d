import board
import pytest
from LiveKy013Sensor import LiveKy013Sensor as Thermometer
from LiveKy039Sensor import LiveKy039Sensor as Heartbeat
from LiveMpuSensor import LiveMpuSensor as Motion
from LiveSoilMoistureSensor import LiveSoilMoistureSensor as Soil
from LiveThermocoupleSensor import LiveThermocoupleSensor as Thermocouple
from LiveWaterLevelSensor import LiveWaterLevelSensor as Water
from sim import clock, i2c
from sim.parts.ads1115 import Ads1115
from sim.parts.max31855 import Max31855
from sim.parts.mpu6050 import Mpu6050
from sim.pins import in_use, pin
from support import received

pytestmark = pytest.mark.usefixtures("qapp")


@pytest.mark.parametrize(
    "create, words, reads",
    [
        (lambda: Water(4, 0), "a sensor WaterLevelSensor No I2C", "read_input"),
        (lambda: Soil(4, Soil.PUD_UP, 0), "SoilMoistureSensor No I2C", "read_input read_voltage"),
        (lambda: Soil(99, Soil.PUD_UP, 0), "SoilMoistureSensor The channel", "is_limit_reached"),
        (Thermometer, "a sensor Ky013Sensor No I2C", "read_temp_c read_raw_input_signal"),
        (lambda: Heartbeat(0), "a sensor Ky039Sensor No", "read_heartbeat read_raw_input_signal"),
        (Motion, "a sensor MpuSensor [Errno 121]", "read_accelerometer read_gyroscope read_temp_c"),
        (lambda: Thermocouple(5), "a sensor ThermocoupleSensor 'int' object", "read_temp_c"),
    ],
)
def test_a_failed_set_up_prints_one_line_and_every_read_gives_minus_one(create, words, reads, capsys):
    sensor = create()
    assert {getattr(sensor, read)() for read in reads.split()} == {-1}
    (line,) = capsys.readouterr().out.splitlines()
    assert line.startswith(f"Error while initializing {words}")


def test_volts_are_read_afresh_and_unrounded(capsys):
    converter = Ads1115()
    water, soil = Water("any", 2), Soil(4, Soil.PUD_UP, 2)
    reads = [water.read_input, soil.read_input, soil.read_voltage, Heartbeat(2).read_raw_input_signal]
    for volts in (1.23456, 0.5):
        converter.volts[2] = volts
        assert {read() for read in reads} == {volts}
    i2c.detach(0x48)
    assert {read() for read in reads} == {-1}
    assert (water.pin_number, in_use(), capsys.readouterr().out) == ("any", [4], "")


def test_the_soil_sensors_limit_pin_works_without_a_converter(capsys):
    soil, heard = Soil(4, Soil.PUD_DOWN, 0), []
    soil.add_event_listener(Soil.BOTH, 200, lambda channel: heard.append(("both", channel)))
    soil.add_event_listener(Soil.RISING, 50, lambda channel: heard.append(("rising", channel)))
    for level in (1, 0):
        pin(4).drive(level)
        assert repr(soil.is_limit_reached()) == str(level)
        clock.skip(0.201)  # the first bounce time holds: 200 ms
    assert heard == [("both", 4), ("rising", 4), ("both", 4)]
    soil.add_event_listener("up", 50, print)
    assert "\nError while adding event detection SoilMoistureSensor 'up'\n" in capsys.readouterr().out


@pytest.mark.parametrize(
    "samples, celsius",
    [
        ((1.65, 1.65), 25.0),
        ((1.0, 1.0), 45.00183151729732),
        ((2.0, 2.0), 15.610677799507243),
        ((1.0, 2.3), 25.0),
        ((0, 0), -1),
        ((1.0, 3.3), -1),
        ((3.5, 3.5), -1),
        ((-0.1, -0.1), -1),
    ],
)
def test_the_thermometers_formula(samples, celsius):
    Ads1115(volts=[iter(samples).__next__, 0, 0, 0])
    assert Thermometer().read_temp_c() == pytest.approx(celsius, abs=1e-12)


@pytest.mark.parametrize("channel, used", [(1, 1), ("3", 3), (4, 0), (-1, 0), (2**70, 0)])
def test_the_thermometer_reads_input_0_in_place_of_one_that_does_not_exist(channel, used):
    converter = Ads1115()
    thermometer = Thermometer(channel)
    assert thermometer.read_raw_input_signal() is False
    converter.volts[used] = 0.001
    assert thermometer.read_raw_input_signal() is True


def test_the_thermometer_signals_each_new_reading_once(qtbot):
    Ads1115(volts=[1.65, 0, 0, 0])
    thermometer = Thermometer()
    changes = received(thermometer.temperature_changed)
    with qtbot.waitSignal(thermometer.temperature_changed):
        thermometer.start_update(1)
    thermometer.stop_update()
    assert not thermometer._update_timer.isActive()
    thermometer._update_event()
    assert (len(changes), thermometer._last_temp) == (1, 25.0)
    i2c.detach(0x48)
    thermometer._update_event()
    thermometer._update_event()
    assert (len(changes), thermometer._last_temp) == (2, -1)


def test_the_motion_sensor_is_set_up_and_passes_the_drivers_readings_on():
    Mpu6050(acceleration=(0.1, 0.2, 0.9), rotation=(1, 2, 3), celsius=31.5)
    motion = Motion()
    readings = motion.read_accelerometer(), motion.read_gyroscope(), motion.read_temp_c()
    assert readings == ((0.1, 0.2, 0.9), (1, 2, 3), 31.5)


def test_the_thermocouple(capsys):
    chip = Max31855(5, celsius=-23.25)
    thermocouple = Thermocouple(board.D5)
    assert thermocouple.read_temp_c() == -23.25
    chip.celsius = None
    assert (thermocouple.read_temp_c(), capsys.readouterr().out) == (-1, "")
