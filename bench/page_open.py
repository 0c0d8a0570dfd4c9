"""How long headless Chromium takes to open a step-through page, for runs whose rows or columns
are many, and for the demo's own 2 x 4 run, which shows what any page costs to open: each
transcript written as the demo would (every block 16 bytes after the last, as glibc puts them),
drawn by array2d_diagram --html, opened from a file:// address until its script has shown the
first step, three times. The time to write the page, and its size, are array2d_bench's
diagram_program_page_* cases; the size is given here too, to see that it is the same page.
bench/diagram_tables.py puts these times into docs/benchmark.md.

Usage: page_open.py ARRAY2D_DIAGRAM [ROWSxCOLS ...] (Debian's /usr/bin/python3, with Selenium;
run from the source tree, for tests/diagram/browser.py). Prints a Markdown table."""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "diagram"))
from browser import browser  # noqa: E402

CONSTRUCTOR = b"\xbb\xfd\xbc\xba\xc0\xda"
DESTRUCTOR = b"\xbc\xd2\xb8\xea\xc0\xda"
GRID = 0x7FFC2A3B4C50
ROW_ARRAY = 0x55AA525C2EB8
ROW_SIZE = 16
RULE = b"-" * 36


def transcript(rows, cols, out):
    """The demo's transcript of a rows x cols run into the binary file out."""
    stride = cols * 4 + 16
    first_block = ROW_ARRAY + rows * ROW_SIZE + 0x4038  # past the row array
    row = lambda k: ROW_ARRAY + k * ROW_SIZE
    element = lambda k, p: first_block + k * stride + p * 4
    pair = b"%x  %x\n" % (row(0), row(1))
    out.write(b"this2             %x    \n" % GRID)
    out.write(CONSTRUCTOR + b"2 arr2[]  : " + pair + CONSTRUCTOR + b"2 arr2    : " + pair)
    for k in range(rows):
        addresses = b"".join(b"%x " % element(k, p) for p in range(cols))
        out.write(b"this              %x    " % row(k) + CONSTRUCTOR + b"1 arr1   :  " +
                  addresses + b"\n")
    cnt = 0
    for k in range(rows):
        out.write(b"".join(b"-  k:%d   p:%d   cnt:%d       main    %x  %x  %d=\n" %
                           (k, p, cnt + p, row(k), element(k, p), cnt + p) for p in range(cols)))
        cnt += cols
    out.write(RULE + b"\n")
    if rows < 2 or cols < 2:
        out.write(b"Out of index range\n")
        return
    value = cols + 1
    out.write(b"printf   arr[1][1]   :  %d\ncout     arr[1][1]   :  %d\n" % (value, value))
    out.write(RULE + b"\n" + DESTRUCTOR + b"2 Array2\n" + (DESTRUCTOR + b"1 Array1\n") * rows)


SHAPES = ["2x4", "1000x1000", "2x300000", "2000000x1", "1x2000000"]
OPENINGS = 3


def open_times(diagram, shapes=None):
    """{shape: (page bytes, [seconds to open it, each time])} for each ROWSxCOLS shape."""
    found = {}
    driver = browser()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for shape in shapes or SHAPES:
                rows, cols = (int(n) for n in shape.split("x"))
                source = Path(folder) / f"{shape}.txt"
                page = Path(folder) / f"{shape}.html"
                with source.open("wb") as out:
                    transcript(rows, cols, out)
                with source.open("rb") as into, page.open("wb") as out:
                    subprocess.run([diagram, "--html", "--lang", "en"], stdin=into, stdout=out,
                                   check=True)
                times = []
                for _ in range(OPENINGS):
                    start = time.monotonic()
                    driver.get(page.as_uri())
                    driver.execute_script(
                        "return document.getElementById('sentence').textContent")
                    times.append(time.monotonic() - start)
                found[shape] = (page.stat().st_size, times)
    finally:
        driver.quit()
    return found


def main():
    print("| run | page | opened in |")
    print("|---|---|---|")
    for shape, (size, times) in open_times(sys.argv[1], sys.argv[2:]).items():
        rows, cols = (int(n) for n in shape.split("x"))
        print(f"| {rows:,} × {cols:,} | {size / 1024:.0f} KiB | "
              f"{min(times):.2f}–{max(times):.2f} s |")


if __name__ == "__main__":
    main()
