import re

import pytest
from support import ROOT, run_host

EXAMPLE = re.compile(r"^```python\n(.*?)^```", re.MULTILINE | re.DOTALL)
PAGES = [
    page
    for page in [ROOT / "README.md", *sorted(ROOT.glob("docs/**/*.md"))]
    if EXAMPLE.search(page.read_text())
]
AS_IN_THE_HOST = "from PyQt5.QtWidgets import QApplication; app = QApplication([])\n"


@pytest.mark.parametrize("page", PAGES, ids=lambda page: str(page.relative_to(ROOT)))
def test_the_examples_of_a_page_run(page, x_display):
    finished = run_host(AS_IN_THE_HOST + "\n".join(EXAMPLE.findall(page.read_text())))
    assert "Traceback" not in finished.stderr and "Error while" not in finished.stdout
