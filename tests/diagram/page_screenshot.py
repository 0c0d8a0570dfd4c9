"""A screenshot of the step-through page at one step, as a projector shows it.
Usage: page_screenshot.py PAGE.html LINE OUT.png (Debian's /usr/bin/python3)"""

import sys
from pathlib import Path

from browser import browser

page, line, out = sys.argv[1:4]
driver = browser()
try:
    driver.get(Path(page).resolve().as_uri() + f"#line={int(line)}")
    driver.save_screenshot(out)
finally:
    driver.quit()
