"""The step-through page in a real browser: headless Chromium driven by
chromedriver through Selenium, the page opened from a file:// address.

Usage: page_test.py CHROMIUM CHROMEDRIVER DIAGRAM DEMO_2x4 DEMO_1x4 DEMO_LARGE WORK_FOLDER DEMO_7x8
                    [TEST...]
Run with Debian's /usr/bin/python3, which has Selenium (python3-selenium)."""

import re
import subprocess
import time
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


# Every text the page's diagram shows now (not those of parts or notes it hides), as the words
# of each box: the box's own texts, not those of the boxes in it, in order, each text's lines
# joined by a blank; a text in no box on its own. The page's drawing flows, wrapping captions
# that --at writes on one line and the notes under the blocks at other widths: each box says the
# same words.
VISIBLE_TEXTS = """
const free = [];
const boxes = new Map();
for (const text of document.querySelectorAll('#diagram svg text')) {
  if (text.getClientRects().length === 0) continue;
  const lines = Array.from(text.querySelectorAll('tspan'), (line) => line.textContent);
  const words = (lines.length > 0 ? lines : [text.textContent]).filter((line) => line !== '')
    .join(' ');
  const box = text.parentElement.closest('g.box');
  if (box === null) {
    free.push(words);
  } else {
    boxes.set(box, [...(boxes.get(box) || []), words]);
  }
}
return [...free, ...Array.from(boxes.values(), (texts) => texts.join(' '))];
"""

# How many arrows the page's diagram draws now, and how many dots they start from.
VISIBLE_ARROWS = """
const shown = (selector) => Array.from(document.querySelectorAll('#diagram svg ' + selector))
  .filter((mark) => mark.getClientRects().length > 0
    && getComputedStyle(mark).visibility !== 'hidden').length;
return [shown('path.arrow'), shown('circle.dot')];
"""

# The markers of the questions the page lists now.
VISIBLE_QUESTIONS = """
return Array.from(document.querySelectorAll('#questions .ask'))
  .filter((marker) => marker.getClientRects().length > 0).map((marker) => marker.textContent);
"""

FIXTURES = sorted((Path(__file__).resolve().parent / "fixtures").glob("*.txt"))

# The check that every label of the drawing lies inside its box and no two boxes overlap
# (tests/diagram_layout_check.js, which the SVG's own test runs too), run on the page's drawing
# as its step shows it; gives its verdict.
CHECK_LAYOUT = """
if (!document.getElementById('result')) {
  const result = document.createElement('pre');
  result.id = 'result';
  result.hidden = true;
  document.body.append(result);
}
""" + (Path(__file__).resolve().parent.parent / "diagram_layout_check.js").read_text(
    encoding="utf-8") + "\nreturn document.getElementById('result').textContent;"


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


# The parts each line made, changed, printed, read or destroyed, marked on the page; each
# cell's value comes from the states tables.
# The grid's members, the row array of empty rows among them, are made before line 1; lines 2
# and 3 print the row array's addresses; a row's Setlen sets its arr1 and len as it makes its
# block; the grid is destroyed once its row array is released, after line 20.
# The default run is in glibc's chunks: each block is made and released with the size word
# malloc writes before it.
MARKED_2X4 = ["grid row-array row-0 row-1", "row-array", "row-array",
              "row-0 size-word-0 block-0 " + cells_of(0),
              "row-1 size-word-1 block-1 " + cells_of(1)] + [
    f"cell-{k}-{p}" for k in (0, 1) for p in range(4)] + [
    "", "cell-1-1", "cell-1-1", "", "grid", "row-1 size-word-1 block-1 " + cells_of(1),
    "grid row-array row-0 size-word-0 block-0 " + cells_of(0)]
MARKED_1X4 = ["grid row-array row-0", "row-array", "row-array", "row-0 block-0 " + cells_of(0),
              "cell-0-0", "cell-0-1", "cell-0-2", "cell-0-3", "", ""]
# Out of memory making row 1's block: the grid is never finished from the unwinding's first
# line on, which destroys the last row; row 0's releases its block, and the row array after it.
MARKED_OOM = ["grid row-array row-0 row-1 row-2", "row-array", "row-array",
              "row-0 block-0 " + cells_of(0), "grid row-2", "row-1",
              "row-array row-0 block-0 " + cells_of(0)]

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
    "Line 14: a separator line: every cell is filled.",
    "Line 15: cell (1, 1) is read back through printf: 5.",
    "Line 16: cell (1, 1) is read back again, through cout: 5.",
    "Line 17: a separator line: run is done with arr, which now goes out of scope.",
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
    "Line 9: a separator line: every cell is filled.",
    "Line 10: Out of index range: arr[1][1] is outside the grid, which has no row 1, so the "
    "check ends the process here, and nothing is ever destroyed.",
]

# The statement each line marks as the one that did what its step tells, by a text of its
# first line: the print that wrote the line, or the store, allocation or read it tells of.
HEADER = ['"this2 ', "arr2[]  :", "arr2    :"]
DID_2X4 = HEADER + ["arr1 = make_block<int>(n);"] * 2 + ["arr[k][p] = cnt;"] * 8 + [
    "kRule", "const int printed = arr[1][1];", "const int streamed = arr[1][1];", "kRule",
    '"2 Array2"', '"1 Array1"', '"1 Array1"']
DID_1X4 = HEADER + ["arr1 = make_block<int>(n);"] + ["arr[k][p] = cnt;"] * 4 + [
    "kRule", '"Out of index range"']
# Out of memory making row 1's block: each row object destroyed as the constructor unwinds.
DID_OOM = HEADER + ["arr1 = make_block<int>(n);"] + ['"1 Array1"'] * 3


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
    value, note and title (only --at's own box naming the moment is its alone),
    and every label of the page's drawing, as that step words it, inside its
    box, no two boxes overlapping. One test per fixture, so that CTest can run
    them side by side."""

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
                self.assertEqual(self.driver.execute_script(VISIBLE_QUESTIONS), at_questions(at))
                verdict = self.driver.execute_script(CHECK_LAYOUT)
                self.assertTrue(verdict.startswith("layout ok: "), verdict)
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
            # The words kept before an allocation live and die with it; the process test
            # reads their values.
            if each["kind"] == "word":
                continue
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
                self.expect_marked_statement(lines[n - 1], at, run["did"][n - 1])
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

    def expect_marked_statement(self, line, at, did):
        """The one line of code marked current is the statement that did what the step tells
        (did, a text it holds); the lines marked beside it are the rest of the statements that
        wrote the line, one of them the print of its fixed text, and they lie where --at says
        the line was written. The calls lead there from main."""
        marked = self.driver.find_elements(By.CSS_SELECTOR, "#code li[aria-current]")
        self.assertEqual(len(marked), 1)
        self.assertIn(did, marked[0].get_attribute("textContent"))
        wrote = [self.driver.find_element(By.ID, name)
                 for name in (self.current().get_attribute("data-wrote") or "").split()]
        for item in wrote:
            self.assertIn("also", item.get_attribute("class").split())
        definitions = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#code li'), (item) => item.textContent)"
            ".filter((text) => text.includes('constexpr'));")
        self.assertTrue(any(writes(item.get_attribute("textContent"), line, definitions)
                            for item in marked + wrote), f"nothing marked writes {line!r}")
        path, first, last, caller = re.search(
            r"written by [\w:~]+ \((src/[\w.]+):(\d+)(?:-(\d+))?\)(, called by)?", at).groups()
        lines = range(int(first), int(last or first) + 1)
        for item in wrote + ([] if caller else marked):
            name = item.get_attribute("id")
            self.assertTrue(name.startswith("code-" + re.sub(r"\W", "-", path) + "-"), name)
            self.assertIn(int(name.rsplit("-", 1)[1]), lines, name)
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
                          {"marked": MARKED_2X4, "sentences": SENTENCES_2X4, "did": DID_2X4})
        released = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("std::unique_ptr<Array1D[]> arr2;", released.get_attribute("textContent"))
        # The calls are followed by a note on it, its code name as code, at that step alone.
        note = self.driver.find_element(By.CSS_SELECTOR, "#calls .also-note")
        self.assertTrue(note.is_displayed())
        self.assertEqual(note.find_element(By.TAG_NAME, "code").text, "Array2D::arr2")
        self.assertNotIn("`", self.driver.find_element(By.ID, "calls").text)
        self.body.send_keys(Keys.ARROW_LEFT)
        self.assertFalse(note.is_displayed())

    def test_every_step_of_a_run_that_stops(self):
        self.step_through(Path(DEMO_1X4).name, transcript_of(DEMO_1X4), STATES_1X4,
                          {"marked": MARKED_1X4, "sentences": SENTENCES_1X4, "did": DID_1X4})

    def test_every_step_of_a_run_out_of_memory(self):
        """A recorded run (the fixture is UTF-8) whose Setlen ran out of memory: at the
        unwinding's first line the statement that threw is marked too, and at its last the
        member that releases the row array."""
        self.step_through("oom_3x4", fixture_named("3x4_oom_row1"), STATES_OOM,
                          {"marked": MARKED_OOM, "sentences": SENTENCES_OOM, "did": DID_OOM,
                           "utf8": True})
        released = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("std::unique_ptr<Array1D[]> arr2;", released.get_attribute("textContent"))
        self.open(page_file("oom_3x4", fixture_named("3x4_oom_row1")), "#line=5")
        thrown = self.driver.find_element(By.CSS_SELECTOR, "#code li.also")
        self.assertIn("arr1 = make_block<int>(n);", thrown.get_attribute("textContent"))
        self.assertIn("std::bad_alloc came from Array1D::Setlen",
                      self.driver.find_element(By.ID, "calls").text)

    def test_an_address_opens_its_step(self):
        self.open(page_file("2x4_linked", transcript_of(DEMO_2X4)), "#line=12")
        self.assertEqual(self.current().get_attribute("data-first"), "12")
        self.assertEqual(self.shown(), STATES_2X4[11])
        self.driver.find_element(By.ID, "previous").click()
        self.assertTrue(self.driver.current_url.endswith("#line=11"))
        self.expect_clean()

    def test_an_address_outside_the_run_opens_the_nearest_step(self):
        """The line an address names is read as the slider would take it: percent-decoded, then
        digits and nothing else; a number outside the run opens the nearest step, anything else
        the first."""
        path = page_file("2x4_addresses", transcript_of(DEMO_2X4))
        for fragment, line in [("#line=0", 1), ("#line=-5", 1), ("#line=9999", 20),
                               ("#line=abc", 1), ("#line=3&x", 3), ("#line=", 1), ("", 1),
                               ("#line=20", 20), ("#line=%31%32", 12), ("#line=%207", 1),
                               ("#line=1e3", 1), ("#line=+7", 1), ("#line=7.0", 1),
                               ("#line=99999999999999999999", 20), ("#line=%E0%A4%A", 1),
                               ("#x=2&line=5", 5), ("#line=08", 8)]:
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

    def test_the_page_allows_only_its_own_style_and_script(self):
        """The policy names the page's style, the SVG's and the page's script by their hashes,
        lets nothing load, sends no form anywhere and sets no base address; both styles apply,
        and the browser refuses nothing (it would say so on the console)."""
        self.open(page_file("2x4_policy", transcript_of(DEMO_2X4)), "#line=4")
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]')"
            ".content;")
        directives = {name: sources for name, *sources in
                      (directive.split() for directive in policy.split("; "))}
        self.assertEqual(set(directives), {"default-src", "style-src", "script-src", "base-uri",
                                           "form-action"})
        for name in ("default-src", "base-uri", "form-action"):
            self.assertEqual(directives[name], ["'none'"])
        self.assertEqual(len(directives["style-src"]), 2)
        self.assertEqual(len(directives["script-src"]), 1)
        for source in directives["style-src"] + directives["script-src"]:
            self.assertRegex(source, r"^'sha256-[A-Za-z0-9+/]{43}='$")
        applied = self.driver.execute_script(
            "return [getComputedStyle(document.body).display,"
            " getComputedStyle(document.querySelector('#diagram rect.grid')).fill];")
        self.assertEqual(applied, ["flex", "rgb(227, 242, 253)"])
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
        self.assertEqual([marker.text for marker in markers], ["?1", "?2", "?3", "?4"])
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
        # Every label inside its box at every step: a title marked destroyed, the longest any
        # step gives it, runs under no badge and past no edge.
        for step in steps:
            with self.subTest(line=step.get_attribute("data-last")):
                verdict = self.driver.execute_script(CHECK_LAYOUT)
                self.assertTrue(verdict.startswith("layout ok: "), verdict)
            self.body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.current(), steps[-1])
        self.expect_clean()

# The page's measures, taken in the browser from rendered boxes; the diagram's text as tall as
# it is drawn now and as it is at zoom 1.
MEASURE = """
const pane = document.getElementById('diagram');
const svg = pane.querySelector('svg');
const heights = Array.from(pane.querySelectorAll('svg text'))
  .map((text) => text.getBoundingClientRect().height).filter((height) => height > 0);
const zoom = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
const view = pane.getBoundingClientRect();
const next = document.getElementById('next').getBoundingClientRect();
const pageTexts = Array.from(document.querySelectorAll(
  '#legend li, #legend p, #transcript li, #code li, #calls, #sentence'));
const style = getComputedStyle(pane);
const transcript = document.getElementById('transcript-pane');
return {
  smallestText: Math.min(...heights), smallestTextAtZoom1: Math.min(...heights) / zoom,
  smallestPageText: Math.min(...pageTexts.map((e) => parseFloat(getComputedStyle(e).fontSize))),
  pageWidth: document.scrollingElement.scrollWidth, viewport: innerWidth,
  paneScrolls: [style.overflowX, style.overflowY],
  transcriptOverflow: transcript.scrollWidth - transcript.clientWidth,
  reading: document.getElementById('reading').getBoundingClientRect().top,
  diagram: view.top,
  // How much of the screen's height the diagram's pane takes, and whether Next is on screen.
  diagramShown: (Math.min(view.bottom, innerHeight) - Math.max(view.top, 0)) / innerHeight,
  nextShown: next.top >= 0 && next.bottom <= innerHeight && next.left >= 0 && next.right <= innerWidth,
  fits: svg.getBoundingClientRect().width <= pane.clientWidth + 0.5 &&
    svg.getBoundingClientRect().height <= pane.clientHeight + 0.5,
};
"""

# How far each element of a pane that arguments[1] selects lies outside the pane's visible rect
# (below what arguments[2] selects, if anything), for those that do: none when every one is
# inside; with arguments[3], how far its text does.
OUTSIDE = """
const pane = document.getElementById(arguments[0]);
const at = pane.getBoundingClientRect();
const top = Math.max(at.top + pane.clientTop, arguments[2] ?
  document.querySelector(arguments[2]).getBoundingClientRect().bottom : 0);
const view = { left: at.left + pane.clientLeft, top: top,
  right: at.left + pane.clientLeft + pane.clientWidth,
  bottom: at.top + pane.clientTop + pane.clientHeight };
return Array.from(pane.querySelectorAll(arguments[1])).map((part) => {
  const text = document.createRange();
  text.selectNodeContents(part);
  const box = (arguments[3] ? text : part).getBoundingClientRect();
  return [part.dataset.object || part.id || part.tagName,
    Math.max(view.left - box.left, box.right - view.right, view.top - box.top,
      box.bottom - view.bottom)];
}).filter(([, out]) => out > 0.5);
"""

# The diagram's zoom and the drawing's point at its pane's top left corner.
VIEW = """
const pane = document.getElementById('diagram');
const svg = pane.querySelector('svg');
const zoom = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
return [zoom, pane.scrollLeft / zoom, pane.scrollTop / zoom];
"""

# The diagram's view as Next shows the next step, then after each frame until it has not moved
# for two frames (or two seconds have passed), each view once.
GLIDE = """
const done = arguments[arguments.length - 1];
const view = () => JSON.stringify((() => { """ + VIEW + """ })());
document.getElementById('next').click();
const views = [view()];
const start = performance.now();
const frame = () => {
  views.push(view());
  const last = views.slice(-3);
  if (last.length === 3 && new Set(last).size === 1 || performance.now() - start > 2000) {
    done(views.filter((each, i) => i === 0 || each !== views[i - 1]).map(JSON.parse));
  } else {
    requestAnimationFrame(frame);
  }
};
requestAnimationFrame(frame);
"""

# Where the first address of each of the transcript's first three lines starts on screen.
ADDRESS_LEFTS = """
return Array.from(document.querySelectorAll('#transcript li .text')).slice(0, 3).map((text) => {
  const node = text.firstChild;
  const at = node.data.search(/[0-9a-f]{8}/);
  const range = document.createRange();
  range.setStart(node, at);
  range.setEnd(node, at + 1);
  return range.getBoundingClientRect().left;
});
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


def less_motion(driver, reduced):
    """The browser as a learner who asked for less motion (prefers-reduced-motion), or not."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": "prefers-reduced-motion", "value": "reduce" if reduced else "no-preference"}]})


class BothSizesCase(unittest.TestCase):
    """A headless browser at a laptop's size and one at a phone's, for a class's tests; the phone
    with touch."""

    @classmethod
    def setUpClass(cls):
        Path(WORK).mkdir(parents=True, exist_ok=True)
        cls.drivers = {size: browser(CHROMIUM, CHROMEDRIVER, size) for size in (LAPTOP, PHONE)}
        cls.drivers[PHONE].execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                           {"enabled": True, "maxTouchPoints": 2})

    @classmethod
    def tearDownClass(cls):
        for driver in cls.drivers.values():
            driver.quit()


class LegibleTest(BothSizesCase):
    """The page at a laptop's 1280 x 720 and a phone's 390 x 844, in both languages, each step
    shown at once (as for a learner who asked for less motion), so that it is measured where it
    ends."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for driver in cls.drivers.values():
            less_motion(driver, True)
        cls.pages = {}
        for demo in (DEMO_2X4, DEMO_1X4, DEMO_7X8):
            transcript = transcript_of(demo)
            for lang in ("en", "ko"):
                cls.pages[(Path(demo).name, lang)] = page_file(
                    Path(demo).name + "_legible", transcript, lang)

    def each_page(self):
        """Each page at its first step and at its last, on both screens: what a subtest names,
        the screen's size and the browser showing it."""
        for size, driver in self.drivers.items():
            for (demo, lang), path in self.pages.items():
                for fragment in ("#line=1", "#line=9999"):
                    driver.get(path.resolve().as_uri() + fragment)
                    yield {"size": size, "demo": demo, "lang": lang, "at": fragment}, size, driver

    def test_every_text_is_legible_and_the_page_never_scrolls_sideways(self):
        """The diagram's text at least 12 pixels tall at zoom 1 (a step that zooms out to show
        what it touched draws it smaller), the page's at least 11; on a phone the diagram
        first, most of the screen, with Next on screen over it."""
        for names, size, driver in self.each_page():
            with self.subTest(**names):
                measures = driver.execute_script(MEASURE)
                self.assertGreaterEqual(measures["smallestTextAtZoom1"], 12)
                self.assertGreaterEqual(measures["smallestPageText"], 11)
                self.assertLessEqual(measures["pageWidth"], measures["viewport"])
                self.assertEqual(measures["paneScrolls"], ["auto", "auto"])
                self.assertTrue(measures["nextShown"])
                if size == PHONE:
                    self.assertLess(measures["diagram"], measures["reading"])
                    self.assertGreater(measures["diagramShown"], 0.6)

    def test_the_whole_drawing_fits_a_laptops_pane_legibly(self):
        """Fit on a laptop draws the whole 2 x 4 diagram in its pane, its text at least 9 pixels
        tall."""
        driver = self.drivers[LAPTOP]
        for lang in ("en", "ko"):
            with self.subTest(lang=lang):
                driver.get(self.pages[(Path(DEMO_2X4).name, lang)].resolve().as_uri() + "#line=20")
                driver.find_element(By.ID, "zoom-fit").click()
                measures = driver.execute_script(MEASURE)
                self.assertTrue(measures["fits"])
                # A height the browser gives as 8.99998 at some zooms is 9 pixels drawn.
                self.assertGreaterEqual(round(measures["smallestText"], 2), 9)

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

    def each_step(self, demo=DEMO_2X4):
        """Every step of a page, stepped through with the arrow key, on both screens in both
        languages: what a subtest names, and the browser showing it."""
        lines = transcript_of(demo).count(b"\n")
        for size, driver in self.drivers.items():
            for lang in ("en", "ko"):
                driver.get(self.pages[(Path(demo).name, lang)].resolve().as_uri())
                body = driver.find_element(By.TAG_NAME, "body")
                for n in range(1, lines + 1):
                    yield {"size": size, "lang": lang, "line": n}, driver
                    body.send_keys(Keys.ARROW_RIGHT)

    def test_each_step_brings_what_it_changed_into_view(self):
        """Every part a step made, changed, printed, read or destroyed lies inside the diagram's
        pane, whole."""
        for names, driver in self.each_step():
            with self.subTest(**names):
                self.assertEqual(driver.execute_script(OUTSIDE, "diagram", ".now"), [])

    def test_each_step_is_followed_with_its_text_readable(self):
        """What a step touched is brought into view with the diagram's text still at least 8
        pixels tall, on the phone as on the laptop: a row and its block lie close enough to be
        shown together without zooming out to the whole drawing."""
        for names, driver in self.each_step():
            with self.subTest(**names):
                self.assertGreaterEqual(driver.execute_script(MEASURE)["smallestText"], 8)

    def test_the_current_line_and_its_statement_are_whole_in_their_panes(self):
        """The transcript's current line, and the statement that wrote it, lie inside their
        panes whole: the line once the step's sentence has set the header's height, the
        statement under the code pane's heading and calls, never cut at its right."""
        for names, driver in self.each_step():
            with self.subTest(**names):
                self.assertEqual(driver.execute_script(
                    OUTSIDE, "transcript-pane", 'li[aria-current="step"]'), [])
                self.assertEqual(driver.execute_script(
                    OUTSIDE, "code-pane", "li[aria-current] code", "#calls", True), [])

    def test_hangul_takes_two_columns_as_in_a_terminal(self):
        """Lines 1 to 3 begin their addresses in the same column, as a terminal shows them, though
        lines 2 and 3 begin with the Korean word for constructor."""
        for size, driver in self.drivers.items():
            for lang in ("en", "ko"):
                with self.subTest(size=size, lang=lang):
                    driver.get(self.pages[(Path(DEMO_2X4).name, lang)].resolve().as_uri())
                    first, *others = driver.execute_script(ADDRESS_LEFTS)
                    for left in others:
                        self.assertAlmostEqual(left, first, delta=0.5)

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


class FollowTest(BothSizesCase):
    """A step brings what it touched into view gliding there, or at once for a learner who asked
    for less motion; right after the learner panned or zoomed, it leaves the view as they put it,
    and the step after follows again, at their zoom."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.page = page_file("2x4_follow", transcript_of(DEMO_2X4))

    def opened(self, driver, line, reduced):
        """The page opened afresh at a line: a new address that differs only in its fragment
        would keep the page, and the zoom a test before left it at."""
        less_motion(driver, reduced)
        driver.get("about:blank")
        driver.get(self.page.resolve().as_uri() + f"#line={line}")
        return driver.find_element(By.TAG_NAME, "body")

    @staticmethod
    def settled(driver):
        """The diagram's view once it no longer moves."""
        view = driver.execute_script(VIEW)
        for _ in range(50):
            time.sleep(0.1)
            now, view = view, driver.execute_script(VIEW)
            if now == view:
                return view
        raise AssertionError("the diagram is still moving")

    def test_a_step_glides_to_what_it_touched_or_goes_at_once(self):
        for size, driver in self.drivers.items():
            for reduced in (False, True):
                with self.subTest(size=size, less_motion=reduced):
                    # The step after this one touches more than a view at zoom 1 holds on
                    # this screen, so the view zooms out to it: line 20's row 0 and its block
                    # on a laptop; on a phone line 18's grid, rows and blocks.
                    self.opened(driver, {LAPTOP: 19, PHONE: 17}[size], reduced)
                    before = self.settled(driver)
                    views = driver.execute_async_script(GLIDE)
                    self.assertLess(views[-1][0], before[0])
                    if reduced:
                        self.assertEqual(len(views), 1)
                    else:
                        # Not yet moved as the step is shown, then frame by frame, the zoom
                        # ever smaller, by way of zooms between the two.
                        self.assertEqual(views[0], before)
                        zooms = [view[0] for view in views]
                        self.assertEqual(zooms, sorted(zooms, reverse=True))
                        self.assertTrue(any(zooms[-1] < zoom < zooms[0] for zoom in zooms))
                    self.assertEqual(driver.execute_script(OUTSIDE, "diagram", ".now"), [])

    def pan(self, size, driver):
        """The learner moves the diagram by the wheel on a laptop, by a finger on a phone."""
        left, top, width, height = driver.execute_script(
            "const b = document.getElementById('diagram').getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];")
        x, y = round(left + width / 2), round(top + height / 2)
        if size == LAPTOP:
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": x, "y": y, "deltaX": 200, "deltaY": 200})
            return
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for step in range(1, 9):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchMove", "touchPoints": [{"x": x - 10 * step, "y": y - 10 * step}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_a_pan_or_a_zoom_holds_the_view_for_one_step(self):
        for size, driver in self.drivers.items():
            for how in ("pan", "zoom"):
                with self.subTest(size=size, how=how):
                    # Line 5 is followed zoomed out; line 6's cell would be followed at zoom 1.
                    body = self.opened(driver, 5, True)
                    shown = self.settled(driver)
                    if how == "pan":
                        self.pan(size, driver)
                    else:
                        body.send_keys("+")
                    held = self.settled(driver)
                    self.assertNotEqual(held, shown)
                    body.send_keys(Keys.ARROW_RIGHT)
                    self.assertEqual(self.settled(driver), held)
                    body.send_keys(Keys.ARROW_RIGHT)
                    followed = self.settled(driver)
                    self.assertEqual(driver.execute_script(OUTSIDE, "diagram", ".now"), [])
                    # At the learner's zoom: theirs if they zoomed, else the page's first, 1.
                    self.assertAlmostEqual(followed[0], held[0] if how == "zoom" else 1, delta=0.01)


AXE = Path(__file__).resolve().parent.parent / "node_modules" / "axe-core" / "axe.min.js"

# axe-core's checks on the whole page: the serious and critical violations, each with the
# elements it names.
AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, { resultTypes: ['violations'] }).then(
  (results) => done(results.violations.filter((v) => ['serious', 'critical'].includes(v.impact))
    .map((v) => v.id + ': ' + v.nodes.map((node) => node.target.join(' ')).join(', '))),
  (error) => done(['axe-core failed: ' + error]));
"""


class AccessibilityTest(BothSizesCase):
    """axe-core (tests/package.json, installed by npm ci) finds no serious or critical
    violation on the page, on both screens in both languages, at a step that makes parts and one
    that destroys them."""

    def test_no_serious_or_critical_violation(self):
        axe = AXE.read_text(encoding="utf-8")
        transcript = transcript_of(DEMO_2X4)
        for lang in ("en", "ko"):
            path = page_file("2x4_axe", transcript, lang)
            for size, driver in self.drivers.items():
                for line in (4, 20):
                    with self.subTest(lang=lang, size=size, line=line):
                        driver.get(path.resolve().as_uri() + f"#line={line}")
                        driver.refresh()
                        driver.execute_script(axe)
                        self.assertEqual(driver.execute_async_script(AXE_RUN), [])

    def test_no_serious_or_critical_violation_with_a_question_open(self):
        axe = AXE.read_text(encoding="utf-8")
        transcript = transcript_of(DEMO_2X4)
        for lang in ("en", "ko"):
            path = page_file("2x4_axe_predict", transcript, lang)
            for size, driver in self.drivers.items():
                with self.subTest(lang=lang, size=size):
                    driver.get(path.resolve().as_uri() + "#line=5&predict=1")
                    driver.refresh()
                    driver.find_element(By.ID, "next").click()
                    self.assertTrue(driver.find_element(By.ID, "prediction-6").is_displayed())
                    driver.execute_script(axe)
                    self.assertEqual(driver.execute_async_script(AXE_RUN), [])


class PredictTest(BothSizesCase):
    """The predict mode on the 2 x 4 page: every question asked once before its step, answered
    once rightly (by clicking, on the drawing where a choice names a part, at the laptop's size)
    and once wrongly (by the keyboard alone, at the phone's), each verdict naming the answer
    that --at N --text --predict gives on paper, the score counting, and at the last step the
    kind of step missed most linked to its first."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.transcript = transcript_of(DEMO_2X4)
        cls.page = page_file("2x4_predict", cls.transcript)

    def paper_answer(self, line):
        """The letter --predict gives as the answer before line `line`."""
        paper = draw(self.transcript, "--at", line, "--text", "--predict")
        return re.search(r"^Answer: ([A-D])\. ", paper, re.MULTILINE).group(1)

    def open_question(self, driver):
        shown = driver.find_elements(By.CSS_SELECTOR,
                                     "#predict-panel.asking fieldset.prediction:not([hidden])")
        return shown[0] if shown else None

    def play(self, driver, rightly):
        driver.get(self.page.resolve().as_uri() + "#line=1&predict=1")
        driver.refresh()
        body = driver.find_element(By.TAG_NAME, "body")
        asked = 0
        right = 0
        lines = []
        for _ in range(40):
            if rightly:
                driver.find_element(By.ID, "next").click()
            else:
                driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
            question = self.open_question(driver)
            if question is None:
                if driver.find_element(By.ID, "step").get_attribute("value") == driver.find_element(
                        By.ID, "step").get_attribute("max"):
                    break
                continue
            line = question.get_attribute("data-line")
            lines.append(line)
            self.assertNotEqual(self.current(driver).get_attribute("data-first"), line)
            choices = question.find_elements(By.CSS_SELECTOR, "input")
            answer = int(question.get_attribute("data-right"))
            self.assertEqual(chr(ord("A") + answer), self.paper_answer(line))
            if rightly:
                parts = choices[answer].get_attribute("data-parts")
                if parts:
                    part = driver.find_element(
                        By.CSS_SELECTOR, f'#diagram [data-object="{parts.split()[0]}"]')
                    driver.execute_script(
                        "arguments[0].scrollIntoView({block: 'center', inline: 'center'})", part)
                    part.click()
                else:
                    choices[answer].click()
                self.assertTrue(choices[answer].is_selected())
                driver.find_element(By.ID, "predict-check").click()
            else:
                focused = driver.switch_to.active_element
                focused.send_keys(Keys.SPACE if answer != 0 else Keys.ARROW_DOWN)
                self.assertFalse(choices[answer].is_selected())
                driver.switch_to.active_element.send_keys(Keys.TAB)
                self.assertEqual(driver.switch_to.active_element.get_attribute("id"),
                                 "predict-check")
                driver.switch_to.active_element.send_keys(Keys.ENTER)
            asked += 1
            right += 1 if rightly else 0
            verdict = driver.find_element(By.ID, "verdict").text
            said = question.get_attribute("data-answer")
            self.assertEqual(self.current(driver).get_attribute("data-first"), line)
            self.assertTrue(verdict.startswith(f"Right: {said}." if rightly else
                                               f"Wrong: the answer is {said}."), verdict)
            self.assertIn(self.current(driver).get_attribute("data-sentence"), verdict)
            self.assertEqual(driver.find_element(By.ID, "score").text,
                             f"{right} right of {asked} asked")
        # Every question but the first step's, which the page opens on.
        self.assertEqual(lines, [question.get_attribute("data-line") for question in
                                 driver.find_elements(By.CSS_SELECTOR, "fieldset.prediction")
                                 if question.get_attribute("data-line") != "1"])
        self.assertIn("predict=1", driver.current_url)
        self.assertEqual(driver.get_log("browser"), [])  # no error, nothing the policy refused
        return driver.find_element(By.ID, "missed")

    def current(self, driver):
        return driver.find_element(By.CSS_SELECTOR, '#transcript li[aria-current="step"]')

    def test_every_question_right_by_click(self):
        missed = self.play(self.drivers[LAPTOP], rightly=True)
        self.assertEqual(missed.text, "No step missed.")

    def test_every_question_wrong_by_keyboard(self):
        missed = self.play(self.drivers[PHONE], rightly=False)
        self.assertTrue(missed.text.startswith("Missed most: a cell line."), missed.text)
        link = missed.find_element(By.TAG_NAME, "a")
        self.assertEqual(link.text, "The first: line 6")
        link.click()
        self.assertEqual(self.current(self.drivers[PHONE]).get_attribute("data-first"), "6")

    def test_off_by_default_and_remembered_in_the_address(self):
        driver = self.drivers[LAPTOP]
        driver.get(self.page.resolve().as_uri() + "#predict=1&line=5")
        driver.refresh()
        self.assertTrue(driver.find_element(By.ID, "predict").is_selected())
        self.assertEqual(self.current(driver).get_attribute("data-first"), "5")
        driver.find_element(By.ID, "predict").click()
        self.assertTrue(driver.current_url.endswith("#line=5"), driver.current_url)
        driver.find_element(By.ID, "next").click()
        self.assertIsNone(self.open_question(driver))
        self.assertEqual(self.current(driver).get_attribute("data-first"), "6")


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
        # glibc's chunks: 16 bytes of ints, 8 spare, then the next block's 8-byte size word.
        distance = self.blocks[1] - self.blocks[0]
        self.assertEqual(distance, 32)
        text, _ = self.landing("arr[0][4]")
        self.assertIn(f"outside row 0's 4 elements, 0 to 3. Unchecked, in this run it would land "
                      f"at {self.blocks[0] + 16:x}: the 8 spare bytes after row 0's block in its "
                      f"{distance}-byte glibc chunk.", text)
        self.assertIn("stops the run with Out of index range before any byte is touched", text)
        text, marked = self.landing("arr[0][6]")
        self.assertIn(f"at {self.blocks[1] - 8:x}: glibc's size word before row 1's block, 0x21: "
                      "a 32-byte chunk, the one before it in use.", text)
        self.assertEqual(marked, ["size-word-1"])
        text, marked = self.landing("arr[-1][0]")
        self.assertIn("new[]'s count, 2, which tells delete[] how many row objects to destroy",
                      text)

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
        # The run is in glibc's chunks: the blocks lie one chunk apart, its size word the
        # chunk's size with the low bit set.
        distance = self.blocks[1] - self.blocks[0]
        self.assertIn(f"it puts each block in a chunk of {distance} bytes, the chunk's 8-byte size "
                      "word just before the block, then the 16 bytes of ints", answers)
        self.assertIn(f"The size word reads {distance | 1:#x}", answers)
        self.assertIn("What would an unchecked write to arr[0][4] do?", answers)
        self.assertIn("What is the 2 stored just before row 0?\nnew[]'s count. Array1D has a "
                      "destructor", answers)

    def test_the_filled_in_index_is_answered_on_opening(self):
        """The field opens holding arr[0][8] and its answer for the step opened, as --index
        gives it, before Show is pressed."""
        opened = page_file("2x4_opened", self.transcript).resolve().as_uri()
        try:
            # Opened at line 4, then moved to line 17 by its address.
            for line in ("4", "17"):
                with self.subTest(line=line):
                    self.driver.get(opened + f"#line={line}")
                    self.assertEqual(self.driver.find_element(By.ID, "index")
                                     .get_attribute("value"), "arr[0][8]")
                    self.assertEqual(self.driver.find_element(By.ID, "landing").text,
                                     draw(self.transcript, "--index", "arr[0][8]", "--at",
                                          line).rstrip("\n"))
        finally:
            self.at_line(17)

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
        # Past row 1's chunk (its 16 bytes of ints and 8 spare), all the bytes up to arr on the
        # stack, which the transcript does not show.
        grid = int(self.transcript.decode("cp949").splitlines()[0].split()[1], 16)
        text, marked = self.landing("arr[0][100000]")
        self.assertIn(f"the {grid - self.blocks[1] - 24} bytes (about ", text)
        self.assertIn(" between row 1's block and arr on the stack, memory this transcript does "
                      "not show.", text)
        self.assertEqual(marked, [])
        # Below the row array's chunk, the lowest object: nothing of the run.
        text, marked = self.landing("arr[0][-2147483648]")
        self.assertIn(f"at {self.blocks[0] - 4 * 2**31:x}: memory this transcript does not "
                      "show.", text)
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
    from one model, so they say the same, byte for byte. One run of the program answers the
    whole table, a line for each --index, as it answers each alone."""

    FIXTURES = ["2x4", "1x4_stops", "7x8_gaps", "2x0_stops", "0x4_stops",
                "3x4_next_block_lower", "2x4_4_byte_pointers", "2x4_glibc", "3x4_oom_row1",
                "2x4_oom_row0", "8x7_oom_row4"]
    # In range; each kind of landing; far, negative, past every object and below address 0;
    # a row index outside the grid; literals as C++ reads them, and what it refuses.
    INDICES = ["arr[0][0]", "arr[1][3]", "arr[0][4]", "arr[0][7]", "arr[0][8]", "arr[0][-1]",
               "arr[1][4]", "arr[1][-5]", "arr[0][100000]", "arr[0][2147483647]",
               "arr[0][-2147483648]", "arr[0][0x3fffffffffffffff]",
               "arr[0][-9223372036854775807]", "arr[2][0]", "arr[-1][0]", "arr[100][0]",
               "arr[0][010]", "arr[0][0x8]", "arr[0][0b100]", "arr[1][+1]", "arr[0][-1u]",
               "arr[0][1'0]", "arr[0][08]", "arr[0][1.0]", "arr[0][1e3]",
               "arr[0][99999999999999999999]", "arr[0][12ul]", "arr[0][1x]", "arr[0][1']",
               "arr[0]", "[1][2]", " arr [ 0 ] [ 8 ] ",
               # glibc's size words and spare bytes, and far into the stretch beyond them.
               "arr[0][5]", "arr[0][6]", "arr[0][-2]", "arr[0][-3]", "arr[1][-3]",
               "arr[0][4294967296]", "arr[-2][0]"]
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
                    asked = [arg for index in indices for arg in ("--index", index)]
                    expected = draw(transcript, *asked, "--at", str(line), lang=lang)
                    self.assertEqual(len(expected.splitlines()), len(indices))
                    for index, answer, wanted in zip(indices, said, expected.splitlines()):
                        with self.subTest(run=name, lang=lang, line=line, index=index):
                            self.assertEqual(answer, wanted)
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
                        elif lands in ("allocator", "unshown", "rounding"):
                            # The note names the whole stretch as the field does, and how
                            # far an int index reaches into it where it is cut.
                            what = re.search(r"it would land at [0-9a-f]+: (.*)\. With the",
                                             said).group(1)
                            self.assertIn(what, note)
                        elif lands == "size-word":
                            self.assertRegex(said, r"glibc's size word before (the row array|"
                                             r"row \d+'s block), 0x[0-9a-f]+: a \d+-byte chunk")
                            self.assertIn(re.search(r"glibc's size word[^.]*", said).group(0),
                                          note)
                        elif lands == "array-count":
                            self.assertIn("new[]'s count", said)
                            self.assertIn("new[]'s count", note)
                        elif lands == "unknown":
                            self.assertIn("memory this transcript does not show", said)
                            self.assertIn("memory this transcript does not show", note)
                        elif lands == "grid":
                            self.assertIn("arr itself", said)
                            self.assertIn("arr itself", note)
                        else:
                            self.assertIn("row object", note)
                            self.assertIn("in the row array", said)
        self.assertEqual(self.driver.get_log("browser"), [])

    GRID_NOTES = """
    return Array.from(document.querySelectorAll('#diagram g[data-kind="landing"][data-of="grid"]'),
      (note) => [note.dataset.firstIndex, Array.from(note.querySelectorAll('text'),
        (t) => t.textContent).join(' ')]);
    """

    def test_the_row_arrays_notes_and_the_field_word_one_address_alike(self):
        """arr[len] and arr[-1] under the row array say where that row object would lie in the
        words the field answers arr[len][0] and arr[-1][0] with."""
        for fixture in FIXTURES:
            transcript = fixture.read_bytes()
            at_end = draw(transcript)
            if 'data-kind="grid" data-address="' in at_end and ' data-rows="0"' in at_end:
                continue  # the field says the grid has no rows, whatever the index
            if 'data-state="never-finished"' in at_end:
                continue  # a grid never finished never stands whole: no notes on landings
            standing = re.search(r'data-kind="grid"[^>]*data-ending-line="(\d+)"', at_end)
            line = int(standing.group(1)) - 1 if standing else len(transcript.splitlines())
            self.driver.get(page_file(f"grid_notes_{fixture.stem}", transcript).resolve()
                            .as_uri() + f"#line={line}")
            notes = self.driver.execute_script(self.GRID_NOTES)
            self.assertEqual(len(notes), 2, fixture.stem)
            for index, note in notes:
                with self.subTest(fixture=fixture.stem, row=index):
                    said = self.answer(f"arr[{index}][0]")
                    where = re.search(r"would lie (.*)\.$", said)
                    self.assertIsNotNone(where, said)
                    self.assertIn(where.group(1), note)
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


def fixture_path(stem):
    return Path(__file__).resolve().parent / "fixtures" / f"{stem}.txt"


def compared(a, b, *args, lang="en"):
    """What array2d_diagram --compare says of two fixtures, by their paths."""
    run = subprocess.run([DIAGRAM, "--lang", lang, "--compare", str(fixture_path(a)),
                          str(fixture_path(b)), *args], capture_output=True, check=True)
    return run.stdout.decode("utf-8")


class CompareTest(BrowserCase):
    """The page of two runs compared: each step shows both runs right after
    their own lines, each part as --at draws it for that run alone; the field
    answers for both as --index does; two shapes step by the lines both have."""

    # The parts drawn in one run's picture, by their names: their states and
    # each cell's value.
    PARTS = """
    const run = document.querySelector('#diagram g[data-run="' + arguments[0] + '"]');
    return Array.from(run.querySelectorAll('[data-object]:not([data-state="not-made"])'),
      (part) => [part.dataset.object, part.dataset.state,
        (part.querySelector(':scope > text.value') || { textContent: '' }).textContent]);
    """
    ANSWERS = """
    const field = document.getElementById('index');
    return arguments[0].map((index) => {
      field.value = index;
      document.querySelector('#probe button').click();
      return Array.from(document.querySelectorAll('#landing .answer'), (a) => a.textContent);
    });
    """
    PAIRS = [("2x4", "2x4_side_by_side"), ("2x4", "3x4_next_block_lower")]

    def open_compared(self, a, b, lang="en", fragment=""):
        path = Path(WORK) / f"compare_{a}_{b}.{lang}.html"
        path.write_text(compared(a, b, "--html", lang=lang), encoding="utf-8")
        self.open(path, fragment)

    def expect_run_as_at(self, name, stem, line):
        """The part of run `name` as --at draws that run alone after its line."""
        at = draw(fixture_path(stem).read_bytes(), "--at", str(line))
        values = {}
        root = ElementTree.fromstring(at)
        for group in root.iter("{http://www.w3.org/2000/svg}g"):
            if group.get("data-kind") == "element":
                value = next(t for t in group if t.tag.endswith("}text"))
                values[group.get("data-object")] = value.text
        shown = {part: (state, value)
                 for part, state, value in self.driver.execute_script(self.PARTS, name)}
        self.assertEqual({part: state for part, (state, _) in shown.items()}, at_states(at))
        self.assertEqual({part: value for part, (_, value) in shown.items()
                          if part.startswith("cell-")}, values)

    @staticmethod
    def step_sentence(stem, line):
        """What --at's box that names its moment says line did."""
        at = ElementTree.fromstring(draw(fixture_path(stem).read_bytes(), "--at", line))
        box = next(group for group in at.iter("{http://www.w3.org/2000/svg}g")
                   if group.get("data-kind") == "step")
        return [text.text for text in box if text.tag.endswith("}text")][1]

    def test_each_run_is_shown_after_its_own_line_as_at_draws_it(self):
        for a, b in self.PAIRS:
            self.open_compared(a, b)
            lines = {stem: fixture_path(stem).read_text(encoding="utf-8").splitlines()
                     for stem in (a, b)}
            steps = self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")
            same = len(lines[a]) == len(lines[b])
            self.assertEqual(len(steps), len(lines[a]))  # B's shape holds A's
            for step in steps:
                first, last = step.get_attribute("data-first"), step.get_attribute("data-last")
                first_b, last_b = (step.get_attribute("data-first-b"),
                                   step.get_attribute("data-last-b"))
                with self.subTest(pair=f"{a} {b}", line=first, line_b=first_b):
                    self.assertEqual(self.current(), step)
                    texts = [t.text for t in step.find_elements(By.CLASS_NAME, "text")]
                    self.assertEqual(texts, [lines[a][int(first) - 1], lines[b][int(first_b) - 1]])
                    if same:
                        self.assertEqual(first, first_b)
                    # Each run's own sentence, as --at says it: once when the two agree,
                    # naming both lines when they did the same, else each after its name.
                    alone = [self.step_sentence(stem, at)
                             for stem, at in ((a, first), (b, first_b))]
                    what = [sentence.split(": ", 1)[1] for sentence in alone]
                    expected = (alone[0] if alone[0] == alone[1]
                                else f"Line {first} of A, line {first_b} of B: {what[0]}"
                                if what[0] == what[1] else f"A: {alone[0]} B: {alone[1]}")
                    self.assertEqual(self.driver.find_element(By.ID, "sentence").text, expected)
                    self.expect_run_as_at("a", a, last)
                    self.expect_run_as_at("b", b, last_b)
                self.body.send_keys(Keys.ARROW_RIGHT)
            self.expect_clean()

    def test_the_field_answers_for_both_as_index_does(self):
        indices = ["arr[0][0]", "arr[0][4]", "arr[0][8]", "arr[1][4]", "arr[1][-1]", "arr[2][0]",
                   "arr[0][08]"]
        for a, b in self.PAIRS:
            for lang in ("en", "ko"):
                self.open_compared(a, b, lang)
                steps = self.driver.find_elements(By.CSS_SELECTOR, "#transcript li")
                for step in (steps[0], steps[4], steps[len(steps) // 2], steps[-2], steps[-1]):
                    line, line_b = step.get_attribute("data-last"), step.get_attribute("data-last-b")
                    step.click()
                    said = self.driver.execute_script(self.ANSWERS, indices)
                    for index, answers in zip(indices, said):
                        with self.subTest(pair=f"{a} {b}", lang=lang, line=line, index=index):
                            alone = [draw(fixture_path(stem).read_bytes(), "--index", index,
                                          "--at", at, lang=lang).rstrip("\n")
                                     for stem, at in ((a, line), (b, line_b))]
                            self.assertEqual(answers, [f"A ({fixture_path(a)}): {alone[0]}",
                                                       f"B ({fixture_path(b)}): {alone[1]}"])
                            if line == line_b:
                                self.assertEqual("\n".join(answers) + "\n",
                                                 compared(a, b, "--index", index, "--at", line,
                                                          lang=lang))
        self.assertEqual(self.driver.get_log("browser"), [])


def at_texts(svg):
    """Every text an --at SVG draws in its picture, as VISIBLE_TEXTS gives the page's: the words
    of each box, and each text in no box on its own; not the box that names its moment, nor its
    key, legend and questions, which the page has as page text."""
    root = ElementTree.fromstring(svg)
    free, boxes = [], {}

    def walk(element, box):
        if element.get("data-kind") in ("step", "legend", "questions"):
            return
        classes = element.get("class", "").split()
        if "key" in classes:
            return
        if element.tag.endswith("}text"):
            lines = [line.text or "" for line in element if line.tag.endswith("}tspan")]
            words = " ".join(line for line in (lines or ["".join(element.itertext())]) if line)
            if box is None:
                free.append(words)
            else:
                boxes.setdefault(id(box), []).append(words)
            return
        if element.tag.endswith("}g") and "box" in classes:
            box = element
        for child in element:
            walk(child, box)

    walk(root, None)
    return free + [" ".join(texts) for texts in boxes.values()]


def at_questions(svg):
    """The markers of the questions an --at SVG lists under its legend."""
    root = ElementTree.fromstring(svg)
    markers = []
    for box in root.iter():
        if box.get("data-kind") == "questions":
            for text in box.iter():
                found = re.match(r"(\?\d+) ", "".join(text.itertext()) if text.tag.endswith("}text")
                                 else "")
                if found:
                    markers.append(found.group(1))
    return markers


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
