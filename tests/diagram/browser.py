"""Headless Chromium driven by chromedriver through Selenium, at a projector's
1280 x 720, with the page's console kept for the tests to read."""

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


def browser(chromium="/usr/bin/chromium", chromedriver="/usr/bin/chromedriver"):
    options = Options()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,720"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(chromedriver), options=options)
