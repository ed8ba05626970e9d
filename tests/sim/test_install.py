"""Putting the simulated Pi on the path."""

import os
import subprocess
import sys
from pathlib import Path

import sim
from support import ROOT


def test_the_stand_ins_come_first_even_where_the_modules_and_a_real_layer_are_on_the_path(tmp_path):
    real = tmp_path / "RPi"
    real.mkdir()
    (real / "__init__.py").write_text("")
    (real / "GPIO.py").write_text("raise SystemExit('the real GPIO layer was imported')")
    program = """if True:
        import sys, sim
        sim.install()
        sim.install()
        stand_ins = [entry for entry in sys.path if entry.endswith("stand_ins")]
        assert sys.path[0] in stand_ins and len(stand_ins) == 1, sys.path
        from LiveKy019Sensor import LiveKy019Sensor
        from sim.pins import pin
        LiveKy019Sensor(17).turn_on()
        assert pin(17).level == 1
    """
    stand_ins = Path(sim.__file__).parent / "stand_ins"
    path = os.pathsep.join(map(str, [tmp_path, sim.MODULES, stand_ins]))
    finished = subprocess.run(
        [sys.executable, "-c", program],
        cwd=ROOT,
        env=dict(os.environ, PYTHONPATH=path),
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert finished.returncode == 0, finished.stderr
