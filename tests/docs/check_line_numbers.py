"""Every place in the demo's code that the given documents quote, src/FILE:N or
src/FILE:N-M, is true of the code the diagram was built with. A place after a
function's name ("written by `Array1D::print_storage` (src/arrays.h:245-250)") is one
that array2d_diagram --at names for some line of a run, with that function; a place
after a statement in backticks ("`arr[k][p] = cnt;` (src/main.cpp:40)") is one whose
line N holds the statement. The documents are Markdown, or the SVG pictures made for
them. Usage: check_line_numbers.py DIAGRAM DEMO TOP FILE...; prints one line per
place that is not true, exits 1 if any."""

import re
import subprocess
import sys
from pathlib import Path

PLACE = re.compile(r"(src/[\w.]+):(\d+)(?:-(\d+))?")
# What a caption names: the function (in backticks in the text form) and the place.
WRITTEN_BY = re.compile(r"written by `?([\w:~]+)`? \((src/[\w.]+:\d+(?:-\d+)?)\)")
# What stands just before a quoted place: a name or a statement, in backticks or not.
BEFORE = re.compile(r"(?:`([^`]+)`|([\w:~]+)) \($")


def places_named(diagram, demo):
    """Every (function, place) that --at names for a line of a run of the demo."""
    transcript = subprocess.run([demo], capture_output=True, check=True).stdout
    named = set()
    for n in range(1, transcript.count(b"\n") + 1):
        drawn = subprocess.run([diagram, "--lang", "en", "--text", "--width", "10000", "--at",
                                str(n)], input=transcript, capture_output=True, check=True)
        named.update(WRITTEN_BY.findall(drawn.stdout.decode("utf-8")))
    return named


def wrong_places(path, top, named):
    functions = {function for function, _ in named}
    places = {place for _, place in named}
    text = path.read_text(encoding="utf-8")
    # A quote may be wrapped across lines: read each paragraph as one line.
    for quote in PLACE.finditer(re.sub(r"\s*\n\s*", " ", text)):
        place = quote.group(0)
        before = BEFORE.search(quote.string[:quote.start()])
        name = before and (before.group(1) or before.group(2))
        if name in functions:
            if (name, place) not in named:
                yield f"{path}: {name} ({place}): the diagram names " + ", ".join(
                    sorted(f"{f} ({p})" for f, p in named if f == name))
        elif before and before.group(1):
            source = (top / quote.group(1)).read_text(encoding="utf-8").splitlines()
            first = int(quote.group(2))
            held = "\n".join(source[first - 1:int(quote.group(3) or first)])
            if before.group(1) not in held:
                yield f"{path}: {place} does not hold `{before.group(1)}`"
        elif place not in places:
            yield f"{path}: {place} is no place the diagram names"


def main(diagram, demo, top, paths):
    named = places_named(diagram, demo)
    problems = [problem for path in paths for problem in wrong_places(Path(path), Path(top), named)]
    for problem in problems:
        print(problem)
    print(f"{len(paths)} files checked, {len(problems)} places not true")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
