import pytest
from PyQt5.QtGui import QColor, QImage
from tamblo.shared import utils


def test_pictures_come_from_the_resource_directory(place, colour_at, tmp_path, monkeypatch, capsys):
    for colour in ("red", "lime"):
        image = QImage(2, 9, QImage.Format_RGB32)
        image.fill(QColor(colour))
        assert image.save(str(tmp_path / f"{colour}.png"))

    box = place("LivePictureBox", bgImageName=str(tmp_path / "red.png"))
    assert colour_at(box, 119, 39) == "#ff0000"
    monkeypatch.setattr(utils, "RESOURCES_DIR", str(tmp_path))
    box.set_property("bgImageName", "lime.png")
    assert capsys.readouterr().out == ""

    box.set_property("image/imageName", "red.png")
    box.set_property("bgImageName", "gone.png")
    assert capsys.readouterr().out == f"Error: Could not load image from {tmp_path}/gone.png\n"
    with pytest.raises(TypeError):
        box.set_property("bgImageName", None)
    assert colour_at(box, 119, 39) == "#00ff00"
