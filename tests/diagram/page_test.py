"""The step-through page in a real browser: headless Chromium driven by
chromedriver through Selenium, the page opened from a file:// address.

Usage: page_test.py CHROMIUM CHROMEDRIVER DIAGRAM DEMO_2x4 DEMO_1x4 DEMO_LARGE WORK_FOLDER
Run with Debian's /usr/bin/python3, which has Selenium (python3-selenium)."""

import html
import re
import subprocess
from collections import Counter
import sys
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import browser

CHROMIUM, CHROMEDRIVER, DIAGRAM, DEMO_2X4, DEMO_1X4, DEMO_LARGE, WORK = sys.argv[1:8]

LETTER = {"not-made": "-", "alive": "A", "being-destroyed": "B", "destroyed": "D"}

# Every part, field and cell of the page's diagram, as the script has marked
# them: the raw attributes and texts, named in Python below.
SHOWN = """
const shown = (g) => ({
  name: g.dataset.object, kind: g.dataset.kind, state: g.dataset.state,
  address: g.dataset.address || '', row: g.dataset.row || '',
  unwritten: g.classList.contains('unwritten'),
  value: (g.querySelector(':scope > text.value') || { textContent: '' }).textContent,
  fields: Array.from(g.querySelectorAll(':scope > g[data-kind="field"]'))
    .map((field) => [field.dataset.name, field.querySelector('text').textContent]),
});
return Array.from(document.querySelectorAll('#diagram [data-object]')).map(shown);
"""


# Every text the page's diagram shows now: not those of parts or notes it hides.
VISIBLE_TEXTS = """
return Array.from(document.querySelectorAll('#diagram svg text'))
  .filter((text) => text.getClientRects().length > 0).map((text) => text.textContent);
"""

# How many arrows the page's diagram draws now, and how many dots they start from.
VISIBLE_ARROWS = """
const shown = (selector) => Array.from(document.querySelectorAll('#diagram svg ' + selector))
  .filter((mark) => mark.getClientRects().length > 0
    && getComputedStyle(mark).visibility !== 'hidden').length;
return [shown('path.arrow'), shown('circle.dot')];
"""

FIXTURES = sorted((Path(__file__).resolve().parent / "fixtures").glob("*.txt"))


def states_table(run):
    """The reviewed table of the run's state right after each of its lines
    (tests/diagram/states/<run>.txt), which the timeline and the drawing are
    held to too: for each line, its parts', fields' and cells' values by name."""
    path = Path(__file__).resolve().parent / "states" / f"{run}.txt"
    header = None
    table = []
    for text in path.read_text(encoding="utf-8").splitlines():
        if not text or text.startswith("#"):
            continue
        columns = text.split("|")
        if header is None:
            header = columns
            continue
        groups = []
        for names, values in zip(header[2:], columns[2:]):
            names, values = names.split(), values.split()
            assert len(names) == len(values), f"{path}: {text}"
            groups.append(dict(zip(names, values)))
        assert int(columns[0]) == len(table) + 1, f"{path}: lines in order: {text}"
        table.append(tuple(groups))
    return table


STATES_2X4 = states_table("2x4")
STATES_1X4 = states_table("1x4_stops")


def transcript_of(demo):
    run = subprocess.run([demo], capture_output=True, check=False)
    return run.stdout


def draw(transcript, *args):
    run = subprocess.run([DIAGRAM, "--lang", "en", *args], input=transcript,
                         capture_output=True, check=True)
    return run.stdout.decode("utf-8")


def page_file(name, transcript):
    path = Path(WORK) / f"{name}.html"
    path.write_text(draw(transcript, "--html"), encoding="utf-8")
    return path


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Path(WORK).mkdir(parents=True, exist_ok=True)
        cls.driver = browser(CHROMIUM, CHROMEDRIVER)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, path, fragment=""):
        self.driver.get(path.resolve().as_uri() + fragment)
        self.body = self.driver.find_element(By.TAG_NAME, "body")

    def current(self):
        return self.driver.find_element(By.CSS_SELECTOR, '#transcript li[aria-current="step"]')

    def shown(self):
        """Every part's state, every field's value (a pointer as the part it
        points to) and every cell's value, as the page shows them now."""
        drawn = self.driver.execute_script(SHOWN)
        pointees = {}
        for each in drawn:
            if each["kind"] == "row-array":
                pointees[each["address"]] = "row-array"
            elif each["kind"] == "block" and each["address"]:
                pointees[each["address"]] = f"block-{each['row']}"
        parts, fields, cells = {}, {}, {}
        for each in drawn:
            if each["kind"] == "element":
                cells[each["name"]] = f"({each['value']})" if each["unwritten"] else each["value"]
                continue
            parts[each["name"]] = LETTER.get(each["state"], "?")
            for name, text in each["fields"]:
                value = text.split(" = ", 1)[1]
                fields[f"{each['name']}.{name}"] = pointees.get(value, value)
        return parts, fields, cells

    def drawn_states(self):
        """Every drawn object's state, as --at draws them (not-made ones are not drawn)."""
        return self.driver.execute_script(
            "return Object.fromEntries(Array.from(document.querySelectorAll("
            "'#diagram [data-object]:not([data-state=\"not-made\"])'),"
            " (part) => [part.dataset.object, part.dataset.state]));")

    def expect_clean(self):
        self.assertEqual(self.driver.get_log("browser"), [])
        resources = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertEqual(resources, [])

    def step_through(self, demo, states):
        transcript = transcript_of(demo)
        lines = transcript.decode("cp949").splitlines()
        self.open(page_file(Path(demo).name, transcript))
        self.assertEqual(len(lines), len(states))
        for n in range(1, len(lines) + 1):
            with self.subTest(line=n):
                current = self.current()
                self.assertEqual(current.get_attribute("data-first"), str(n))
                self.assertEqual(current.find_element(By.CLASS_NAME, "text").text, lines[n - 1])
                self.assertEqual(self.shown(), states[n - 1])
                at = draw(transcript, "--at", str(n))
                sentence = self.driver.find_element(By.ID, "sentence").text
                self.assertTrue(sentence)
                self.assertIn(sentence, at.replace("&#39;", "'").replace("&quot;", '"'))
                self.assertEqual(self.drawn_states(), at_states(at))
                self.assertTrue(self.driver.current_url.endswith(f"#line={n}"))
            self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current().get_attribute("data-first"), str(len(lines)))
        self.body.send_keys(Keys.HOME)
        self.assertEqual(self.current().get_attribute("data-first"), "1")
        self.body.send_keys(Keys.END)
        self.assertEqual(self.current().get_attribute("data-first"), str(len(lines)))
        self.expect_clean()

    def test_every_step_of_every_fixture_shows_what_at_draws(self):
        """The page after each step against --at of the step's last line: the
        same parts in the same states and the same texts, every caption, value,
        note and title (only --at's own box naming the moment is its alone)."""
        for fixture in FIXTURES:
            transcript = fixture.read_bytes()
            self.open(page_file(f"forms_{fixture.stem}", transcript))
            steps = self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")
            for step in steps:
                last = step.get_attribute("data-last")
                with self.subTest(fixture=fixture.stem, line=last):
                    self.assertEqual(self.current(), step)
                    at = draw(transcript, "--at", last)
                    self.assertEqual(Counter(self.driver.execute_script(VISIBLE_TEXTS)),
                                     Counter(at_texts(at)))
                    self.assertEqual(self.drawn_states(), at_states(at))
                    self.assertEqual(self.driver.execute_script(VISIBLE_ARROWS),
                                     [at.count('<path class="arrow"'), at.count('<circle class="dot"')])
                self.body.send_keys(Keys.ARROW_RIGHT)
            self.expect_clean()

    def test_every_step_of_a_complete_run(self):
        self.step_through(DEMO_2X4, STATES_2X4)

    def test_every_step_of_a_run_that_stops(self):
        self.step_through(DEMO_1X4, STATES_1X4)

    def test_an_address_opens_its_step(self):
        self.open(page_file("2x4_linked", transcript_of(DEMO_2X4)), "#line=12")
        self.assertEqual(self.current().get_attribute("data-first"), "12")
        self.assertEqual(self.shown(), STATES_2X4[11])
        self.driver.find_element(By.ID, "previous").click()
        self.assertTrue(self.driver.current_url.endswith("#line=11"))
        self.expect_clean()

    def test_the_default_run_fits_a_projector(self):
        self.open(page_file("2x4_fits", transcript_of(DEMO_2X4)))
        box = self.driver.execute_script(
            "const r = document.querySelector('#diagram svg').getBoundingClientRect();"
            "return [r.bottom, r.right, innerHeight, innerWidth];")
        self.assertLessEqual(box[0], box[2])
        self.assertLessEqual(box[1], box[3])

    def test_a_large_run_loads_and_steps(self):
        path = page_file("large", transcript_of(DEMO_LARGE))
        self.assertLess(path.stat().st_size, 1 << 20)
        self.open(path)
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")
        self.assertLess(len(steps), 200)
        for _ in range(len(steps) - 1):
            self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current(), steps[-1])
        self.expect_clean()


def blocks_of(transcript):
    """Each row's block address, from its storage line."""
    return [int(line.split()[5], 16) for line in transcript.decode("cp949").splitlines()
            if line.startswith("this ") and len(line.split()) > 5]


class ProbeTest(unittest.TestCase):
    """Where a typed index lands, checked against the run's own addresses."""

    @classmethod
    def setUpClass(cls):
        Path(WORK).mkdir(parents=True, exist_ok=True)
        cls.driver = browser(CHROMIUM, CHROMEDRIVER)
        cls.transcript = transcript_of(DEMO_2X4)
        cls.blocks = blocks_of(cls.transcript)
        # Right after the last cell is read back: the whole layout stands.
        cls.page = page_file("2x4_probe", cls.transcript)
        cls.driver.get(cls.page.resolve().as_uri() + "#line=17")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def at_line(self, n):
        self.driver.get(self.page.resolve().as_uri() + f"#line={n}")

    def landing(self, index):
        field = self.driver.find_element(By.ID, "index")
        field.clear()
        field.send_keys(index)
        self.driver.find_element(By.CSS_SELECTOR, "#probe button").click()
        marked = [part.get_attribute("data-object")
                  for part in self.driver.find_elements(By.CSS_SELECTOR, "#diagram .probe")]
        return self.driver.find_element(By.ID, "landing").text, marked

    def test_in_range_names_the_element(self):
        text, marked = self.landing("arr[0][2]")
        self.assertIn(f"at {self.blocks[0] + 8:x}: in range", text)
        self.assertEqual(marked, ["cell-0-2"])

    def test_just_past_the_end_is_stopped(self):
        text, _ = self.landing("arr[0][4]")
        self.assertIn(f"outside row 0's 4 elements. Unchecked, in this run it would address "
                      f"{self.blocks[0] + 16:x}", text)
        self.assertIn("stops the run with Out of index range before any byte is touched", text)

    def test_the_neighbour_row_is_as_far_as_the_run_put_it(self):
        distance = self.blocks[1] - self.blocks[0]
        self.assertEqual(distance % 4, 0)
        text, marked = self.landing(f"arr[0][{distance // 4}]")
        self.assertIn("arr[1][0], row 1's element 0", text)
        self.assertEqual(marked, ["cell-1-0"])
        text, marked = self.landing(f"arr[1][{-distance // 4 + 3}]")
        self.assertIn("arr[0][3], row 0's element 3", text)
        self.assertEqual(marked, ["cell-0-3"])

    def test_the_answer_is_the_steps(self):
        try:
            self.at_line(1)
            text, _ = self.landing("arr[1][0]")
            self.assertIn("row 1 has no block yet", text)
            self.assertIn("len = 0", text)
            self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.END)
            text = self.driver.find_element(By.ID, "landing").text
            self.assertIn("arr no longer exists: its destructor ran on line 18", text)
            self.assertIn("use after its lifetime, which no bounds check catches", text)
        finally:
            self.at_line(17)

    def test_far_and_bad_indices(self):
        text, marked = self.landing("arr[0][100000]")
        self.assertIn("memory the transcript says nothing about", text)
        self.assertEqual(marked, [])
        text, _ = self.landing("arr[2][0]")
        self.assertIn("row 2 is outside the grid's 2 rows", text)
        text, _ = self.landing("arr[0]")
        self.assertIn("Write an index as arr[k][p]", text)
        self.assertEqual(self.driver.get_log("browser"), [])


class NotesAndFieldTest(unittest.TestCase):
    """The index field against the notes under the blocks, for every fixture:
    a note's first and last index each reach what the note says they reach."""

    NOTES = """
    return Array.from(document.querySelectorAll('#diagram g[data-kind="landing"][data-row]'),
      (note) => [note.dataset.row, note.dataset.firstIndex, note.dataset.lastIndex,
        note.dataset.lands, Array.from(note.querySelectorAll('text'), (t) => t.textContent)
          .join(' ')]);
    """

    @classmethod
    def setUpClass(cls):
        Path(WORK).mkdir(parents=True, exist_ok=True)
        cls.driver = browser(CHROMIUM, CHROMEDRIVER)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def answer(self, index):
        return self.driver.execute_script(
            "document.getElementById('index').value = arguments[0];"
            "document.querySelector('#probe button').click();"
            "return document.getElementById('landing').textContent;", index)

    def test_every_note_and_the_field_agree_on_its_first_and_last_index(self):
        for fixture in FIXTURES:
            transcript = fixture.read_bytes()
            at_end = draw(transcript)
            standing = re.search(r'data-kind="grid"[^>]*data-ending-line="(\d+)"', at_end)
            line = int(standing.group(1)) - 1 if standing else len(transcript.splitlines())
            path = page_file(f"notes_{fixture.stem}", transcript)
            self.driver.get(path.resolve().as_uri() + f"#line={line}")
            for row, first, last, lands, note in self.driver.execute_script(self.NOTES):
                for index in {first, last}:
                    with self.subTest(fixture=fixture.stem, index=f"arr[{row}][{index}]"):
                        said = self.answer(f"arr[{row}][{index}]")
                        self.assertIn("Unchecked, in this run it would address", said)
                        if lands == "element":
                            self.assertRegex(said, r"arr\[\d+\]\[\d+\], row")
                            target = re.search(r"(arr\[\d+\]\[\d+\]), row", said).group(1)
                            self.assertIn(target, note)
                        elif lands in ("allocator", "unshown"):
                            self.assertRegex(said, r"\d+ bytes")
                            count = re.search(r"(\d+) bytes", said).group(1)
                            self.assertIn(f"{count} bytes", note)
                        elif lands == "unknown":
                            self.assertIn("memory the transcript says nothing about", said)
                            self.assertIn("memory the transcript says nothing about", note)
                        elif lands == "grid":
                            self.assertIn("arr itself", said)
                            self.assertIn("arr itself", note)
                        else:
                            self.assertIn("row object", note)
                            self.assertIn("in the row array", said)
        self.assertEqual(self.driver.get_log("browser"), [])


def at_texts(svg):
    """Every text an --at SVG draws, but for the box that names its moment."""
    svg = re.sub(r'<g class="box" data-kind="step".*?</g>', "", svg, flags=re.S)
    return [html.unescape(text) for text in re.findall(r"<text [^>]*>(.*?)</text>", svg)]


def at_states(svg):
    """The data-state of every object an --at SVG draws."""
    found = {}
    for tag in re.findall(r"<g [^>]*data-object=\"[^\"]*\"[^>]*>", svg):
        name = re.search(r'data-object="([^"]*)"', tag).group(1)
        state = re.search(r'data-state="([^"]*)"', tag)
        found[name] = state.group(1) if state else None
    return found


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
