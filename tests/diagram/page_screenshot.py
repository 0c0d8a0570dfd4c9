"""A screenshot of the step-through page at one step, as a laptop (1280 x 720,
the default) or a phone (--phone, 390 x 844) shows it.
Usage: page_screenshot.py [--phone] PAGE.html LINE OUT.png (Debian's /usr/bin/python3)"""

import sys
from pathlib import Path

from browser import LAPTOP, PHONE, browser

arguments = sys.argv[1:]
phone = "--phone" in arguments
page, line, out = [argument for argument in arguments if argument != "--phone"]
driver = browser(size=PHONE if phone else LAPTOP)
try:
    driver.get(Path(page).resolve().as_uri() + f"#line={int(line)}")
    driver.save_screenshot(out)
finally:
    driver.quit()
