"""The step-through page in a real browser: headless Chromium driven by
chromedriver through Selenium, the page opened from a file:// address.

Usage: page_test.py CHROMIUM CHROMEDRIVER DIAGRAM DEMO_2x4 DEMO_1x4 DEMO_LARGE WORK_FOLDER DEMO_7x8
                    [TEST...]
Run with Debian's /usr/bin/python3, which has Selenium (python3-selenium)."""

import re
import subprocess
from collections import Counter
import sys
import unittest
from xml.etree import ElementTree
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import LAPTOP, PHONE, browser

CHROMIUM, CHROMEDRIVER, DIAGRAM, DEMO_2X4, DEMO_1X4, DEMO_LARGE, WORK, DEMO_7X8 = sys.argv[1:9]

LETTER = {"not-made": "-", "alive": "A", "being-destroyed": "B", "destroyed": "D",
          "never-finished": "N"}
# Particles and endings that never begin a Korean word: a line that begins with one
# was cut from the word before it.
ENDINGS = {"은", "는", "가", "을", "를", "의", "에", "며", "한다", "된다", "에서", "으로",
           "로", "와", "과", "도", "만", "고"}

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
STATES_OOM = states_table("3x4_oom_row1")


def cells_of(row, cols=4):
    return " ".join(f"cell-{row}-{p}" for p in range(cols))


# The parts each line made, used or destroyed, marked on the page; each cell's
# value comes from the states tables.
# The grid's members, the row array of empty rows among them, are made before line 1; the grid
# is destroyed once its row array is released, after line 20.
MARKED_2X4 = ["grid row-array row-0 row-1", "", "row-array", "block-0 " + cells_of(0),
              "block-1 " + cells_of(1)] + [f"cell-{k}-{p}" for k in (0, 1) for p in range(4)] + [
    "", "cell-1-1", "cell-1-1", "", "grid", "row-1 block-1 " + cells_of(1),
    "grid row-array row-0 block-0 " + cells_of(0)]
MARKED_1X4 = ["grid row-array row-0", "", "row-array", "block-0 " + cells_of(0), "cell-0-0",
              "cell-0-1", "cell-0-2", "cell-0-3", "", ""]
# Out of memory making row 1's block: the grid is never finished from the unwinding's first
# line on, which destroys the last row; row 0's releases its block, and the row array after it.
MARKED_OOM = ["grid row-array row-0 row-1 row-2", "", "row-array", "block-0 " + cells_of(0),
              "grid row-2", "row-1", "row-array row-0 block-0 " + cells_of(0)]

# What the page says of each line.
STORED = "through both checked operator[]s, the value is stored in row"
SENTENCES_2X4 = [
    "Line 1: arr, the grid, is made on the stack, a local of run: this2 is its address; its "
    "members arr2 and len are set before this line.",
    "Line 2: the grid's constructor shows its row array on the heap: 2 row objects side by "
    "side, each still empty (nullptr, 0).",
    "Line 3: the same two row addresses again, as arr2 and arr2 + 1.",
    "Line 4: Setlen makes row 0's block on the heap: 4 ints, each 0 until written.",
    "Line 5: Setlen makes row 1's block on the heap: 4 ints, each 0 until written.",
    f"Line 6: arr[0][0] = 0: {STORED} 0's element 0.",
    f"Line 7: arr[0][1] = 1: {STORED} 0's element 1.",
    f"Line 8: arr[0][2] = 2: {STORED} 0's element 2.",
    f"Line 9: arr[0][3] = 3: {STORED} 0's element 3.",
    f"Line 10: arr[1][0] = 4: {STORED} 1's element 0.",
    f"Line 11: arr[1][1] = 5: {STORED} 1's element 1.",
    f"Line 12: arr[1][2] = 6: {STORED} 1's element 2.",
    f"Line 13: arr[1][3] = 7: {STORED} 1's element 3.",
    "Line 14: a rule: every cell is filled.",
    "Line 15: cell (1, 1) is read back through printf: 5.",
    "Line 16: cell (1, 1) is read back again, through cout: 5.",
    "Line 17: a rule: run is done with arr, which now goes out of scope.",
    "Line 18: the grid's destructor body writes its line; its members go after it, so the rows "
    "go next, being the elements of its member arr2's row array, the last first.",
    "Line 19: row 1 is destroyed, releasing its block (an array's elements go from the last to "
    "the first).",
    "Line 20: row 0 is destroyed, releasing its block (an array's elements go from the last to "
    "the first); then the row array is released, with no line of its own.",
]
SENTENCES_1X4 = SENTENCES_2X4[:1] + [
    "Line 2: the grid's constructor shows its row array on the heap: 1 row object, still "
    "empty (nullptr, 0).",
    "Line 3: the same two row addresses again, as arr2 and arr2 + 1.",
    "Line 4: Setlen makes row 0's block on the heap: 4 ints, each 0 until written.",
    f"Line 5: arr[0][0] = 0: {STORED} 0's element 0.",
    f"Line 6: arr[0][1] = 1: {STORED} 0's element 1.",
    f"Line 7: arr[0][2] = 2: {STORED} 0's element 2.",
    f"Line 8: arr[0][3] = 3: {STORED} 0's element 3.",
    "Line 9: a rule: every cell is filled.",
    "Line 10: Out of index range: arr[1][1] is outside the grid, so the check ends the process "
    "here, and nothing is ever destroyed.",
]


UNWINDS = "as the grid's constructor unwinds, its member arr2 destroys row"
SENTENCES_OOM = SENTENCES_2X4[:1] + [
    "Line 2: the grid's constructor shows its row array on the heap: 3 row objects side by "
    "side, each still empty (nullptr, 0).",
    "Line 3: the same two row addresses again, as arr2 and arr2 + 1.",
    "Line 4: Setlen makes row 0's block on the heap: 4 ints, each 0 until written.",
    "Line 5: Setlen could not get row 1's block (std::bad_alloc), so the grid's constructor "
    "never finishes; as the exception leaves it, its member arr2 destroys the row objects, the "
    "last first: row 2, which has no block to release.",
    f"Line 6: {UNWINDS} 1, which has no block: its arr1 is nullptr, and nothing is released.",
    f"Line 7: {UNWINDS} 0, releasing its block (an array's elements go from the last to the "
    "first); then the row array is released, with no line of its own; arr never finished, so "
    "~Array2D does not run, and the transcript ends here, as a run that ran out of memory ends "
    "(status 1).",
]


def fixture_named(name):
    return (Path(__file__).resolve().parent / "fixtures" / f"{name}.txt").read_bytes()


def transcript_of(demo):
    run = subprocess.run([demo], capture_output=True, check=False)
    return run.stdout


def draw(transcript, *args, lang="en"):
    run = subprocess.run([DIAGRAM, "--lang", lang, *args], input=transcript,
                         capture_output=True, check=True)
    return run.stdout.decode("utf-8")


def page_file(name, transcript, lang="en"):
    path = Path(WORK) / f"{name}.{lang}.html"
    path.write_text(draw(transcript, "--html", lang=lang), encoding="utf-8")
    return path


def literal_fragments(code):
    """The fixed texts a line of code prints: its string literals, cut at conversions."""
    fragments = []
    for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', code):
        fragments += [part for part in re.split(r"%\w*|\\n", literal) if len(part.strip()) >= 3]
    return fragments


def writes(code_line, transcript_line, definitions):
    """Whether a print statement writes a transcript line's fixed text: one of its literals,
    or of the constants it names (defined in definitions, the code's other lines), is in it."""
    fragments = literal_fragments(code_line)
    for constant in re.findall(r"\bk[A-Z]\w*", code_line):
        for definition in definitions:
            if re.search(rf"\b{constant}\s*=\s*\"", definition):
                fragments += literal_fragments(definition)
    return any(fragment in transcript_line for fragment in fragments)


class BrowserCase(unittest.TestCase):
    """One headless browser for a class's tests, and what they all ask of a page."""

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


class FormsTest(BrowserCase):
    """The page after each step of a fixture against --at of the step's last
    line: the same parts in the same states and the same texts, every caption,
    value, note and title (only --at's own box naming the moment is its alone).
    One test per fixture, so that CTest can run them side by side."""

    def agree_at_every_step(self, fixture):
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


for _fixture in FIXTURES:
    setattr(FormsTest, f"test_{_fixture.stem}",
            lambda self, fixture=_fixture: self.agree_at_every_step(fixture))


class PageTest(BrowserCase):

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

    def marked(self):
        return " ".join(part.get_attribute("data-object")
                        for part in self.driver.find_elements(By.CSS_SELECTOR, "#diagram .now"))


    def step_through(self, name, transcript, states, run):
        encoding = "utf-8" if run.get("utf8") else "cp949"
        lines = transcript.decode(encoding).splitlines()
        self.open(page_file(name, transcript))
        self.assertEqual(len(lines), len(states))
        for n in range(1, len(lines) + 1):
            with self.subTest(line=n):
                current = self.current()
                self.assertEqual(current.get_attribute("data-first"), str(n))
                self.assertEqual(current.find_element(By.CLASS_NAME, "text").text, lines[n - 1])
                self.assertEqual(self.shown(), states[n - 1])
                self.assertEqual(self.marked(), run["marked"][n - 1])
                self.assertEqual(self.driver.find_element(By.ID, "sentence").text,
                                 run["sentences"][n - 1])
                at = draw(transcript, "--at", str(n))
                self.assertEqual(self.drawn_states(), at_states(at))
                self.assertTrue(self.driver.current_url.endswith(f"#line={n}"))
                self.expect_marked_statement(lines[n - 1], at)
            self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current().get_attribute("data-first"), str(len(lines)))
        self.body.send_keys(Keys.HOME)
        self.assertEqual(self.current().get_attribute("data-first"), "1")
        self.body.send_keys(Keys.END)
        self.assertEqual(self.current().get_attribute("data-first"), str(len(lines)))
        steps = len(lines)
        self.assertEqual(self.driver.find_element(By.ID, "counter").text,
                         f"Step {steps} of {steps}")
        slider = self.driver.find_element(By.ID, "step")
        self.assertEqual(slider.get_attribute("value"), str(steps))
        self.assertEqual(slider.get_attribute("max"), str(steps))
        self.expect_clean()

    def expect_marked_statement(self, line, at):
        """The one marked line of code is the print statement that writes the line's fixed
        text, the one --at names, reached from main."""
        marked = self.driver.find_elements(By.CSS_SELECTOR, "#code li[aria-current]")
        self.assertEqual(len(marked), 1)
        code = marked[0].get_attribute("textContent")
        definitions = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#code li'), (item) => item.textContent)"
            ".filter((text) => text.includes('constexpr'));")
        self.assertTrue(writes(code, line, definitions), f"{code!r} does not write {line!r}")
        path, number = re.search(r"written by `[^`]+` \((src/[\w.]+):(\d+)\)", at).groups()
        self.assertEqual(marked[0].get_attribute("id"),
                         "code-" + re.sub(r"\W", "-", path) + "-" + number)
        self.assertTrue(self.driver.find_element(By.ID, "calls").text.startswith(
            "Calls: main \u2192 run \u2192"))
        self.assertGreater(self.visible_part(marked[0], "code-pane"), 0)

    def visible_part(self, element, pane):
        """How many pixels of element its pane shows, across and down multiplied."""
        return self.driver.execute_script(
            "const [e, p] = [arguments[0].getBoundingClientRect(),"
            " document.getElementById(arguments[1]).getBoundingClientRect()];"
            "const w = Math.min(e.right, p.right) - Math.max(e.left, p.left);"
            "const h = Math.min(e.bottom, p.bottom) - Math.max(e.top, p.top);"
            "return Math.max(0, w) * Math.max(0, h);", element, pane)

    def test_every_step_of_a_complete_run(self):
        self.step_through(Path(DEMO_2X4).name, transcript_of(DEMO_2X4), STATES_2X4,
                          {"marked": MARKED_2X4, "sentences": SENTENCES_2X4})
        released = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("std::unique_ptr<Array1D[]> arr2;", released.get_attribute("textContent"))

    def test_every_step_of_a_run_that_stops(self):
        self.step_through(Path(DEMO_1X4).name, transcript_of(DEMO_1X4), STATES_1X4,
                          {"marked": MARKED_1X4, "sentences": SENTENCES_1X4})

    def test_every_step_of_a_run_out_of_memory(self):
        """A recorded run (the fixture is UTF-8) whose Setlen ran out of memory: at the
        unwinding's first line the statement that threw is marked too, and at its last the
        member that releases the row array."""
        self.step_through("oom_3x4", fixture_named("3x4_oom_row1"), STATES_OOM,
                          {"marked": MARKED_OOM, "sentences": SENTENCES_OOM, "utf8": True})
        released = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("std::unique_ptr<Array1D[]> arr2;", released.get_attribute("textContent"))
        self.open(page_file("oom_3x4", fixture_named("3x4_oom_row1")), "#line=5")
        thrown = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("arr1 = make_block<int>(n);", thrown.get_attribute("textContent"))
        self.assertIn("std::bad_alloc came from `Array1D::Setlen`",
                      self.driver.find_element(By.ID, "calls").text)

    def test_an_address_opens_its_step(self):
        self.open(page_file("2x4_linked", transcript_of(DEMO_2X4)), "#line=12")
        self.assertEqual(self.current().get_attribute("data-first"), "12")
        self.assertEqual(self.shown(), STATES_2X4[11])
        self.driver.find_element(By.ID, "previous").click()
        self.assertTrue(self.driver.current_url.endswith("#line=11"))
        self.expect_clean()

    def test_an_address_outside_the_run_opens_the_nearest_step(self):
        path = page_file("2x4_addresses", transcript_of(DEMO_2X4))
        for fragment, line in [("#line=0", 1), ("#line=-5", 1), ("#line=9999", 20),
                               ("#line=abc", 1), ("#line=3&x", 3), ("#line=", 1), ("", 1),
                               ("#line=20", 20)]:
            with self.subTest(fragment=fragment):
                self.open(path, fragment)
                self.assertEqual(self.current().get_attribute("data-first"), str(line))
                self.assertTrue(self.driver.current_url.endswith(f"#line={line}"))
        # A line left out with others opens their step, which the address then names.
        self.open(page_file("7x8_addresses", transcript_of(DEMO_7X8)), "#line=15")
        first = self.current().get_attribute("data-first")
        self.assertLess(int(first), 15)
        self.assertTrue(self.driver.current_url.endswith(f"#line={first}"))
        self.expect_clean()

    def test_keys_in_the_index_field_move_its_caret(self):
        self.open(page_file("2x4_caret", transcript_of(DEMO_2X4)), "#line=5")
        field = self.driver.find_element(By.ID, "index")
        field.click()
        caret = lambda: self.driver.execute_script("return arguments[0].selectionStart", field)
        for key, expected in [(Keys.HOME, 0), (Keys.ARROW_RIGHT, 1), (Keys.END, 9),
                              (Keys.ARROW_LEFT, 8)]:
            field.send_keys(key)
            self.assertEqual(caret(), expected)
            self.assertEqual(self.current().get_attribute("data-first"), "5")
        self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current().get_attribute("data-first"), "6")

    def test_printing_prints_the_current_step_with_its_code(self):
        self.open(page_file("2x4_print", transcript_of(DEMO_2X4)), "#line=4")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = self.driver.execute_script(
                "const shown = (s) => Array.from(document.querySelectorAll(s))"
                ".filter((e) => e.getClientRects().length > 0);"
                "return {lines: shown('#transcript li').map((e) => e.dataset.first),"
                " code: shown('#code li[aria-current]').length, near: shown('#code li').length,"
                " controls: shown('#controls').length, sentence: shown('#sentence').length,"
                " diagram: document.querySelector('#diagram svg').getBoundingClientRect().width"
                " <= document.documentElement.clientWidth};")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.assertEqual(shown, {"lines": ["4"], "code": 1, "near": 7, "controls": 0,
                                 "sentence": 1, "diagram": True})

    def test_zoom_keys_and_buttons(self):
        self.open(page_file("2x4_zoom", transcript_of(DEMO_2X4)))
        width = lambda: self.driver.execute_script(
            "return document.querySelector('#diagram svg').getBoundingClientRect().width")
        drawn = width()
        self.body.send_keys("+")
        self.assertAlmostEqual(width(), drawn * 1.25, delta=1)
        self.driver.find_element(By.ID, "zoom-out").click()
        self.assertAlmostEqual(width(), drawn, delta=1)
        self.body.send_keys("0")
        fits = self.driver.execute_script(
            "const pane = document.getElementById('diagram');"
            "const box = pane.querySelector('svg').getBoundingClientRect();"
            "return box.width <= pane.clientWidth + 1 && box.height <= pane.clientHeight + 1;")
        self.assertTrue(fits)

    def test_each_question_marker_opens_its_answer(self):
        """A marker on a part of the drawing, clicked, opens the question it names and
        moves the focus to it; the questions carry the same markers."""
        self.open(page_file("2x4_questions", transcript_of(DEMO_2X4)), "#line=17")
        self.driver.execute_script(
            "document.querySelectorAll('#questions details').forEach((d) => { d.open = false; });")
        markers = self.driver.find_elements(By.CSS_SELECTOR, '#diagram g[data-kind="ask"]')
        self.assertEqual([marker.text for marker in markers], ["?1", "?2", "?3"])
        for marker in markers:
            with self.subTest(marker=marker.text):
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", marker)
                marker.click()
                answer = self.driver.find_element(By.ID, "question-" + marker.text[1:])
                self.assertEqual(answer.get_attribute("open"), "true")
                self.assertTrue(answer.find_element(By.TAG_NAME, "summary").text.startswith(
                    marker.text + " "))
                self.assertEqual(self.driver.switch_to.active_element,
                                 answer.find_element(By.TAG_NAME, "summary"))

    def test_a_large_run_loads_and_steps(self):
        path = page_file("large", transcript_of(DEMO_LARGE))
        self.assertLess(path.stat().st_size, 1 << 20)
        # Line 8 lies in the blocks of rows 3 to 997, made on lines 7 to 1001 and left out.
        self.open(path, "#line=8")
        self.assertEqual(self.current().get_attribute("data-first"), "7")
        self.assertEqual(self.current().get_attribute("data-last"), "1001")
        self.open(path)
        steps = self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")
        self.assertLess(len(steps), 200)
        for _ in range(len(steps) - 1):
            self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current(), steps[-1])
        self.expect_clean()

# The page's measures, taken in the browser from rendered boxes.
MEASURE = """
const pane = document.getElementById('diagram');
const heights = Array.from(pane.querySelectorAll('svg text'))
  .map((text) => text.getBoundingClientRect().height).filter((height) => height > 0);
const pageTexts = Array.from(document.querySelectorAll(
  '#legend li, #legend p, #transcript li, #code li, #calls, #sentence'));
const style = getComputedStyle(pane);
const transcript = document.getElementById('transcript-pane');
return {
  smallestText: Math.min(...heights),
  smallestPageText: Math.min(...pageTexts.map((e) => parseFloat(getComputedStyle(e).fontSize))),
  pageWidth: document.scrollingElement.scrollWidth, viewport: innerWidth,
  paneScrolls: [style.overflowX, style.overflowY],
  transcriptOverflow: transcript.scrollWidth - transcript.clientWidth,
  reading: document.getElementById('reading').getBoundingClientRect().bottom,
  picture: document.getElementById('picture').getBoundingClientRect().top,
};
"""

# Where each transcript line's text is broken by the pane: the characters that
# begin a new rendered line, with the character before them.
BREAKS = """
const breaks = [];
for (const text of document.querySelectorAll('#transcript li .text')) {
  const node = text.firstChild;
  if (!node) continue;
  const range = document.createRange();
  let top = null;
  for (let i = 0; i < node.length; ++i) {
    range.setStart(node, i);
    range.setEnd(node, i + 1);
    const box = range.getBoundingClientRect();
    if (box.width === 0) continue;
    if (top !== null && box.top > top + 2) {
      breaks.push([node.data, i]);
    }
    top = box.top;
  }
}
return breaks;
"""


class BothSizesCase(unittest.TestCase):
    """A headless browser at a laptop's size and one at a phone's, for a class's tests."""

    @classmethod
    def setUpClass(cls):
        Path(WORK).mkdir(parents=True, exist_ok=True)
        cls.drivers = {size: browser(CHROMIUM, CHROMEDRIVER, size) for size in (LAPTOP, PHONE)}

    @classmethod
    def tearDownClass(cls):
        for driver in cls.drivers.values():
            driver.quit()


class LegibleTest(BothSizesCase):
    """The page at a laptop's 1280 x 720 and a phone's 390 x 844, in both languages."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.pages = {}
        for demo in (DEMO_2X4, DEMO_1X4, DEMO_7X8):
            transcript = transcript_of(demo)
            for lang in ("en", "ko"):
                cls.pages[(Path(demo).name, lang)] = page_file(
                    Path(demo).name + "_legible", transcript, lang)

    def each_page(self):
        for size, driver in self.drivers.items():
            for (demo, lang), path in self.pages.items():
                for fragment in ("#line=1", "#line=9999"):
                    with self.subTest(size=size, demo=demo, lang=lang, at=fragment):
                        driver.get(path.resolve().as_uri() + fragment)
                        yield size, driver

    def test_every_text_is_legible_and_the_page_never_scrolls_sideways(self):
        for size, driver in self.each_page():
            measures = driver.execute_script(MEASURE)
            self.assertGreaterEqual(measures["smallestText"], 11)
            self.assertGreaterEqual(measures["smallestPageText"], 11)
            self.assertLessEqual(measures["pageWidth"], measures["viewport"])
            self.assertEqual(measures["paneScrolls"], ["auto", "auto"])
            if size == PHONE:
                self.assertLessEqual(measures["reading"], measures["picture"])

    def test_every_transcript_line_is_whole_on_a_laptop(self):
        driver = self.drivers[LAPTOP]
        for (demo, lang), path in self.pages.items():
            with self.subTest(demo=demo, lang=lang):
                driver.get(path.resolve().as_uri())
                self.assertLessEqual(driver.execute_script(MEASURE)["transcriptOverflow"], 0)
                for text, at in driver.execute_script(BREAKS):
                    self.assertEqual(text[at - 1], " ", f"{text!r} broken at {at}")
                    self.assertNotIn(text[:at].rstrip(), "Out of index range")
                wrapped = driver.find_elements(By.CSS_SELECTOR, "#transcript li.wrapped")
                self.assertEqual(len(wrapped) > 0, bool(driver.execute_script(BREAKS)))

    def test_each_step_brings_what_it_changed_into_view(self):
        driver = self.drivers[PHONE]
        lines = transcript_of(DEMO_2X4).count(b"\n")
        path = self.pages[(Path(DEMO_2X4).name, "en")]
        for n in range(1, lines + 1):
            with self.subTest(line=n):
                driver.get(path.resolve().as_uri() + f"#line={n}")
                # The box around the parts it made, used or destroyed is shown as far as
                # the pane can: whole, or the pane full of it.
                shown = driver.execute_script(
                    "const pane = document.getElementById('diagram');"
                    "const view = pane.getBoundingClientRect();"
                    "const boxes = Array.from(pane.querySelectorAll('.now'))"
                    ".map((part) => part.getBoundingClientRect()).filter((b) => b.width > 0);"
                    "if (boxes.length === 0) return [];"
                    "const low = (key) => Math.min(...boxes.map((b) => b[key]));"
                    "const high = (key) => Math.max(...boxes.map((b) => b[key]));"
                    "const across = Math.min(high('right'), view.left + pane.clientWidth)"
                    " - Math.max(low('left'), view.left);"
                    "const down = Math.min(high('bottom'), view.top + pane.clientHeight)"
                    " - Math.max(low('top'), view.top);"
                    "return [across - Math.min(high('right') - low('left'), pane.clientWidth),"
                    " down - Math.min(high('bottom') - low('top'), pane.clientHeight)];")
                for shortfall in shown:
                    self.assertGreaterEqual(shortfall, -1)

    def test_korean_text_breaks_only_between_words(self):
        driver = self.drivers[PHONE]
        for demo in (DEMO_2X4, DEMO_7X8):
            with self.subTest(demo=demo):
                driver.get(self.pages[(Path(demo).name, "ko")].resolve().as_uri() + "#line=9999")
                breaks = driver.execute_script(
                    "return ['#sentence', '#legend li', '#transcript li', '#calls', '#landing']"
                    ".map((s) => getComputedStyle(document.querySelector(s)).wordBreak);")
                self.assertEqual(set(breaks), {"keep-all"})
                # In the SVG every line of a note is whole words: no line is a syllable or
                # an ending cut from the word before it, and every byte is a whole character.
                lines = driver.execute_script(
                    "return Array.from(document.querySelectorAll('#diagram svg text'))"
                    ".map((text) => text.textContent);")
                for line in lines:
                    self.assertNotIn("\ufffd", line)
                    first = line.split(" ")[0]
                    self.assertFalse(re.fullmatch(r"[\uac00-\ud7a3]{1,2}[.,:)]?", first) and
                                     first.rstrip(".,:)") in ENDINGS, line)


# The diagram's zoom and where the page stands, as the browser lays them out; arguments[0] is
# a point of the viewport, given back as the point of the drawing under it.
ZOOM_STATE = """
const pane = document.getElementById('diagram');
const svg = pane.querySelector('svg');
const under = arguments[0]
  ? new DOMPoint(...arguments[0]).matrixTransform(svg.getScreenCTM().inverse()) : null;
return {
  width: svg.getBoundingClientRect().width, styleWidth: parseFloat(svg.style.width),
  text: Math.max(...Array.from(svg.querySelectorAll('text'),
    (text) => text.getBoundingClientRect().height)),
  under: under && [under.x, under.y],
  transforms: [getComputedStyle(svg).transform, getComputedStyle(pane).transform],
  pictures: pane.querySelectorAll('canvas, img, image, foreignObject').length,
  page: [scrollX, scrollY, document.scrollingElement.scrollWidth, innerWidth,
         visualViewport.scale, devicePixelRatio],
};
"""

# Where a point of the drawing is in the viewport now.
ON_SCREEN = """
const svg = document.querySelector('#diagram svg');
const at = new DOMPoint(...arguments[0]).matrixTransform(svg.getScreenCTM());
return [at.x, at.y];
"""


class ZoomGestureTest(BothSizesCase):
    """Ctrl-wheel and pinch zoom, from real input events (Chrome's DevTools protocol) on a
    laptop and, with touch, on a phone: the diagram grows and shrinks as a vector drawing
    about the point under the pointer, and the page itself neither zooms nor moves."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.drivers[PHONE].execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                           {"enabled": True, "maxTouchPoints": 2})
        cls.page = page_file("2x4_gestures", transcript_of(DEMO_2X4))

    def opened(self, size):
        """The page on a fresh load with its diagram's pane in view, and a point a third of
        the way into the pane: off its middle, so that keeping it in place is a real test."""
        driver = self.drivers[size]
        driver.get(self.page.resolve().as_uri())
        driver.execute_script("document.getElementById('diagram').scrollIntoView()")
        left, top, width, height = driver.execute_script(
            "const b = document.getElementById('diagram').getBoundingClientRect();"
            "return [b.left, Math.max(b.top, 0), b.width, Math.min(b.bottom, innerHeight) - "
            "Math.max(b.top, 0)];")
        return driver, (round(left + width / 3), round(top + height / 3))

    def expect_zoomed(self, driver, point, gesture, grows):
        before = driver.execute_script(ZOOM_STATE, point)
        gesture()
        after = driver.execute_script(ZOOM_STATE, None)
        factor = after["width"] / before["width"]
        if grows:
            self.assertGreater(factor, 1.2)
        else:
            self.assertLess(factor, 1 / 1.2)
        # Drawn at its new size as a vector drawing: its own width, its text scaled with it,
        # no transform, no picture of it.
        self.assertAlmostEqual(after["styleWidth"], after["width"], delta=0.5)
        self.assertAlmostEqual(after["text"] / before["text"], factor, delta=0.02 * factor)
        self.assertEqual(after["transforms"], ["none", "none"])
        self.assertEqual(after["pictures"], 0)
        # The point under the pointer stays there; the page stays where it was, unzoomed.
        on_screen = driver.execute_script(ON_SCREEN, before["under"])
        for now, was in zip(on_screen, point):
            self.assertAlmostEqual(now, was, delta=2)
        self.assertEqual(after["page"], before["page"])
        self.assertLessEqual(after["page"][2], after["page"][3])
        self.assertEqual(driver.get_log("browser"), [])
        return factor

    def wheel(self, driver, point, delta):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": point[0], "y": point[1], "deltaX": 0, "deltaY": delta,
            "modifiers": 2})  # Ctrl

    def pinch(self, driver, point, start, end):
        """Two fingers about point, start pixels apart, moved in steps to end pixels apart."""
        fingers = lambda half: [{"x": point[0] - half, "y": point[1] - half, "id": 0},
                                {"x": point[0] + half, "y": point[1] + half, "id": 1}]
        driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": "touchStart", "touchPoints": fingers(start / 2)})
        steps = 8
        for step in range(1, steps + 1):
            half = (start + (end - start) * step / steps) / 2
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchMove", "touchPoints": fingers(half)})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_ctrl_wheel_zooms_about_the_pointer(self):
        driver, point = self.opened(LAPTOP)
        grown = self.expect_zoomed(driver, point, lambda: self.wheel(driver, point, -120), True)
        shrunk = self.expect_zoomed(driver, point, lambda: self.wheel(driver, point, 120), False)
        # The wheel back by as much undoes the zoom.
        self.assertAlmostEqual(grown * shrunk, 1, delta=0.01)

    def test_a_pinch_zooms_about_its_centre_by_the_fingers_spread(self):
        for size in (LAPTOP, PHONE):
            with self.subTest(size=size):
                driver, point = self.opened(size)
                grown = self.expect_zoomed(driver, point,
                                           lambda: self.pinch(driver, point, 60, 90), True)
                self.assertAlmostEqual(grown, 1.5, delta=0.03)
                shrunk = self.expect_zoomed(driver, point,
                                            lambda: self.pinch(driver, point, 90, 60), False)
                self.assertAlmostEqual(shrunk, 1 / 1.5, delta=0.02)



def blocks_of(transcript):
    """Each row's block address, from its storage line."""
    return [int(line.split()[5], 16) for line in transcript.decode("cp949").splitlines()
            if line.startswith("this ") and len(line.split()) > 5]


class ProbeTest(BrowserCase):
    """Where a typed index lands, checked against the run's own addresses."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.transcript = transcript_of(DEMO_2X4)
        cls.blocks = blocks_of(cls.transcript)
        # Right after the last cell is read back: the whole layout stands.
        cls.page = page_file("2x4_probe", cls.transcript)
        cls.driver.get(cls.page.resolve().as_uri() + "#line=17")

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
        self.assertIn(f"outside row 0's 4 elements, 0 to 3. Unchecked, in this run it would land "
                      f"at {self.blocks[0] + 16:x}: the allocator's "
                      f"{self.blocks[1] - self.blocks[0] - 16} bytes between two rows' blocks.",
                      text)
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

    def test_the_learners_questions_are_answered_from_the_run(self):
        answers = self.driver.find_element(By.ID, "questions").text
        row_array = int(self.transcript.decode("cp949").splitlines()[1].split()[-1], 16)
        self.assertIn("Why is a row object 16 bytes?", answers)
        self.assertIn(f"as the row array's second address, {row_array:x}, shows", answers)
        distance = self.blocks[1] - self.blocks[0]
        self.assertIn(f"the blocks lie {distance} bytes apart for 16 bytes of ints", answers)
        # The multiple it names holds for every block, and no larger power of two does.
        alignment = int(re.search(r"every block starts at a multiple of (\d+);", answers).group(1))
        self.assertTrue(all(block % alignment == 0 for block in self.blocks))
        self.assertTrue(alignment == 64 or any(block % (2 * alignment) for block in self.blocks))
        self.assertIn("What would an unchecked write to arr[0][4] do?", answers)

    def test_the_answer_is_the_steps(self):
        """The field answers for the step shown, as the picture draws it: while the grid is
        being destroyed its rows stand until their own lines."""
        try:
            self.at_line(1)
            text, _ = self.landing("arr[1][0]")
            self.assertIn("row 1 has no block yet", text)
            self.assertIn("len = 0", text)
            for line, index, said in [
                    (18, "arr[1][0]", f"is row 1's element 0, at {self.blocks[1]:x}: in range"),
                    (19, "arr[0][3]", f"is row 0's element 3, at {self.blocks[0] + 12:x}"),
                    (19, "arr[1][0]", "row 1 was destroyed on line 19, releasing its block"),
                    (20, "arr[0][0]", "arr no longer exists: its destructor ran on line 18")]:
                with self.subTest(line=line, index=index):
                    self.at_line(line)
                    text, _ = self.landing(index)
                    self.assertIn(said, text)
            self.assertIn("use after its lifetime, which no bounds check catches", text)
            # The index last tried is answered again at each step.
            self.at_line(5)
            self.landing("arr[1][0]")
            self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.END)
            self.assertIn("arr no longer exists", self.driver.find_element(By.ID, "landing").text)
        finally:
            self.at_line(17)

    def test_far_and_bad_indices(self):
        # Past row 1's block, all the bytes up to arr on the stack, which nothing of the run
        # holds.
        grid = int(self.transcript.decode("cp949").splitlines()[0].split()[1], 16)
        text, marked = self.landing("arr[0][100000]")
        self.assertIn(f"{grid - self.blocks[1] - 16} bytes that no object of the run holds", text)
        self.assertEqual(marked, [])
        # Below the row array, the lowest object: nothing of the run.
        text, marked = self.landing("arr[0][-2147483648]")
        self.assertIn(f"at {self.blocks[0] - 4 * 2**31:x}: memory the transcript says "
                      "nothing about.", text)
        self.assertEqual(marked, [])
        text, _ = self.landing("arr[2][0]")
        self.assertIn("row 2 is outside the grid's rows, 0 to 1", text)
        text, _ = self.landing("arr[0]")
        self.assertIn("Write an index as arr[k][p]", text)
        # Literals as C++ reads them: 010 is octal, 08 is no literal at all.
        text, marked = self.landing("arr[0][010]")
        self.assertIn("arr[0][8] is outside row 0's 4 elements", text)
        self.assertEqual(marked, ["cell-1-0"])
        text, _ = self.landing("arr[0][08]")
        self.assertIn("08 has a digit its base lacks", text)
        self.assertEqual(self.driver.get_log("browser"), [])


class FieldAndIndexTest(BrowserCase):
    """The page's index field against array2d_diagram --index at the same step, for a
    table of indices at several steps of several runs, in both languages: the two answer
    from one model, so they say the same, byte for byte."""

    FIXTURES = ["2x4", "1x4_stops", "7x8_gaps", "2x0_stops", "0x4_stops",
                "3x4_next_block_lower", "2x4_4_byte_pointers", "3x4_oom_row1", "2x4_oom_row0",
                "8x7_oom_row4"]
    # In range; each kind of landing; far, negative, past every object and below address 0;
    # a row index outside the grid; literals as C++ reads them, and what it refuses.
    INDICES = ["arr[0][0]", "arr[1][3]", "arr[0][4]", "arr[0][7]", "arr[0][8]", "arr[0][-1]",
               "arr[1][4]", "arr[1][-5]", "arr[0][100000]", "arr[0][2147483647]",
               "arr[0][-2147483648]", "arr[0][0x3fffffffffffffff]",
               "arr[0][-9223372036854775807]", "arr[2][0]", "arr[-1][0]", "arr[100][0]",
               "arr[0][010]", "arr[0][0x8]", "arr[0][0b100]", "arr[1][+1]", "arr[0][-1u]",
               "arr[0][1'0]", "arr[0][08]", "arr[0][1.0]", "arr[0][1e3]",
               "arr[0][99999999999999999999]", "arr[0][12ul]", "arr[0][1x]", "arr[0][1']",
               "arr[0]", "[1][2]", " arr [ 0 ] [ 8 ] "]
    ANSWERS = """
    const field = document.getElementById('index');
    return arguments[0].map((index) => {
      field.value = index;
      document.querySelector('#probe button').click();
      return document.getElementById('landing').textContent;
    });
    """

    @staticmethod
    def indices_for(transcript):
        """The table, and indices that reach the row array and arr from row 0's block."""
        lines = transcript.decode("utf-8").splitlines()
        grid = int(lines[0].split()[1], 16)
        row_array = int(lines[1].split()[-2], 16)
        storage = [line.split() for line in lines if line.startswith("this ")]
        if not storage or len(storage[0]) < 6:
            return FieldAndIndexTest.INDICES
        block = int(storage[0][5], 16)
        return FieldAndIndexTest.INDICES + [f"arr[0][{(row_array - block) // 4}]",
                                            f"arr[0][{(row_array - block) // 4 + 1}]",
                                            f"arr[0][{(grid - block) // 4}]"]

    def test_the_field_says_what_index_says(self):
        for name in self.FIXTURES:
            transcript = (Path(__file__).resolve().parent / "fixtures" / f"{name}.txt").read_bytes()
            indices = self.indices_for(transcript)
            for lang in ("en", "ko"):
                page = page_file(f"field_{name}", transcript, lang).resolve().as_uri()
                self.driver.get(page)
                lasts = [int(step.get_attribute("data-last")) for step in
                         self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")]
                # The first steps, where parts are still being made, the middle, and the end.
                for line in sorted({*lasts[:5], lasts[len(lasts) // 2], *lasts[-4:]}):
                    self.driver.get(page + f"#line={line}")
                    said = self.driver.execute_script(self.ANSWERS, indices)
                    for index, answer in zip(indices, said):
                        with self.subTest(run=name, lang=lang, line=line, index=index):
                            self.assertEqual(answer, draw(transcript, "--index", index, "--at",
                                                          str(line), lang=lang).rstrip("\n"))
        self.assertEqual(self.driver.get_log("browser"), [])


class NotesAndFieldTest(BrowserCase):
    """The index field against the notes under the blocks, for every fixture:
    a note's first and last index each reach what the note says they reach."""

    NOTES = """
    return Array.from(document.querySelectorAll('#diagram g[data-kind="landing"][data-row]'),
      (note) => [note.dataset.row, note.dataset.firstIndex, note.dataset.lastIndex,
        note.dataset.lands, Array.from(note.querySelectorAll('text'), (t) => t.textContent)
          .join(' ')]);
    """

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
                        self.assertIn("Unchecked, in this run it would land", said)
                        if lands == "element":
                            self.assertRegex(said, r"arr\[\d+\]\[\d+\], row")
                            target = re.search(r"(arr\[\d+\]\[\d+\]), row", said).group(1)
                            self.assertIn(target, note)
                        elif lands in ("allocator", "unshown"):
                            self.assertRegex(said, r"\d+ bytes")
                            count = re.search(r"(\d+) bytes", said).group(1)
                            # A note counts the bytes an int index reaches, which stop short
                            # of the whole stretch at arr[row][2147483647] or -2147483648.
                            if last not in ("2147483647", "-2147483648"):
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

    def test_rows_left_out_of_the_drawing_are_answered_from_their_addresses(self):
        fixture = next(path for path in FIXTURES if path.stem == "7x8_gaps")
        transcript = fixture.read_bytes()
        blocks = blocks_of(transcript.decode("utf-8").encode("cp949"))  # the fixture is UTF-8
        path = page_file("left_out_7x8", transcript)
        self.driver.get(path.resolve().as_uri() + f"#line={len(blocks) + 4}")
        drawn = {int(row) for row in self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#diagram g[data-kind=\"block\"]'),"
            " (block) => block.dataset.row);")}
        left_out = [k for k in range(len(blocks)) if k not in drawn]
        self.assertEqual(left_out, [3, 4])
        marked = "return Array.from(document.querySelectorAll('#diagram .probe'), " \
                 "(part) => part.dataset.object);"
        for k in left_out:
            with self.subTest(row=k):
                for p in (0, 7):
                    said = self.answer(f"arr[{k}][{p}]")
                    self.assertIn(f"is row {k}'s element {p}, at {blocks[k] + 4 * p:x}: in range",
                                  said)
                # The blocks lie 48 bytes apart: 32 of ints, then 16 of the allocator's.
                after, before = blocks[k + 1] - blocks[k] - 32, blocks[k] - blocks[k - 1] - 32
                self.assertEqual((after, before), (16, 16))
                said = self.answer(f"arr[{k}][8]")
                self.assertIn(f"at {blocks[k] + 32:x}: the allocator's {after} bytes between "
                              "two rows' blocks.", said)
                said = self.answer(f"arr[{k}][-1]")
                self.assertIn(f"at {blocks[k] - 4:x}: the allocator's {before} bytes between "
                              "two rows' blocks.", said)
                said = self.answer(f"arr[{k}][{(blocks[k + 1] - blocks[k]) // 4}]")
                self.assertIn(f"at {blocks[k + 1]:x}: arr[{k + 1}][0], row {k + 1}'s element 0.",
                              said)
                self.assertEqual(self.driver.execute_script(marked),
                                 [f"cell-{k + 1}-0"] if k + 1 in drawn else [])
                said = self.answer(f"arr[{k}][{(blocks[k - 1] - blocks[k]) // 4 + 7}]")
                self.assertIn(f"arr[{k - 1}][7], row {k - 1}'s element 7.", said)
        self.assertEqual(self.driver.get_log("browser"), [])

    def test_a_row_of_no_elements_gives_no_address_to_land_at(self):
        fixture = next(path for path in FIXTURES if path.stem == "2x0_stops")
        path = page_file("no_elements_2x0", fixture.read_bytes())
        self.driver.get(path.resolve().as_uri() + "#line=5")
        said = self.answer("arr[1][0]")
        self.assertIn("arr[1][0] is outside row 1's 0 elements. Its block of no elements has no "
                      "address the transcript shows", said)
        self.assertIn("stops the run with Out of index range", said)


def at_texts(svg):
    """Every text an --at SVG draws in its picture: not the box that names its
    moment, nor its key, legend and questions, which the page has as page text."""
    root = ElementTree.fromstring(svg)
    kept = []

    def walk(element):
        if element.get("data-kind") in ("step", "legend", "questions"):
            return
        if "key" in element.get("class", "").split():
            return
        if element.tag.endswith("}text") and element.text is not None:
            kept.append("".join(element.itertext()))
            return
        for child in element:
            walk(child)

    walk(root)
    return kept


def at_states(svg):
    """The data-state of every object an --at SVG draws."""
    found = {}
    for tag in re.findall(r"<g [^>]*data-object=\"[^\"]*\"[^>]*>", svg):
        name = re.search(r'data-object="([^"]*)"', tag).group(1)
        state = re.search(r'data-state="([^"]*)"', tag)
        found[name] = state.group(1) if state else None
    return found


if __name__ == "__main__":
    # Any arguments after the eight paths name the tests to run (unittest's names).
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[9:]])
