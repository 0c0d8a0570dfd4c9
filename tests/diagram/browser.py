"""Headless Chromium driven by chromedriver through Selenium, at a projector's
1280 x 720 unless told another window size, with the page's console kept for
the tests to read."""

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

LAPTOP = (1280, 720)
PHONE = (390, 844)


def browser(chromium="/usr/bin/chromium", chromedriver="/usr/bin/chromedriver", size=LAPTOP):
    options = Options()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--hide-scrollbars",
                     f"--window-size={size[0]},{size[1]}"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(chromedriver), options=options)
    # The window's size includes no browser frame in headless mode, but make the
    # page's own viewport exactly the size asked for.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": size[0], "height": size[1], "deviceScaleFactor": 1,
        "mobile": size == PHONE})
    return driver
