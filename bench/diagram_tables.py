"""Writes the diagram's tables in docs/benchmark.md from the figures of a run, so that no table
holds a figure that no run gave: array2d_bench's diagram cases, run three times, and headless
Chromium opening each page three times (bench/page_open.py). Each table lies between a line
`<!-- table: NAME, written by bench/diagram_tables.py -->` and the next
`<!-- end of the table -->`; the text around them is left as it is, and says what the figures
are without quoting them.

Usage: diagram_tables.py BUILD_FOLDER (its bench/array2d_bench and array2d_diagram, a release
build; Debian's /usr/bin/python3 with Selenium, from the source tree). With --cpu N the
benchmark runs on processor N alone (taskset); with --figures FILE its JSON is also kept in FILE;
with --from FILE it is read from FILE instead of run (the pages are still opened)."""

import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import page_open

TOP = Path(__file__).resolve().parent.parent
DOCUMENT = TOP / "docs" / "benchmark.md"
REPETITIONS = 3
TABLE = re.compile(r"(<!-- table: (\w+), written by bench/diagram_tables.py -->\n)(.*?)"
                   r"(<!-- end of the table -->)", re.DOTALL)

LARGE = [
    ("diagram_lines_1000x1000", "the file read, 64 KiB at a time, and its lines counted: the "
     "floor of any reader"),
    ("diagram_read_1000x1000", "the file read into the run, every line checked"),
    ("diagram_svg_1000x1000", "`array2d_diagram FILE`: read and drawn as SVG"),
    ("diagram_text_1000x1000", "`array2d_diagram --text FILE`"),
    ("diagram_page_1000x1000", "`array2d_diagram --html FILE`"),
]
ROWS = [
    ("diagram_read_10000000x1", "10,000,000 × 1", "read alone"),
    ("diagram_program_svg_2000000x1", "2,000,000 × 1", "SVG"),
    ("diagram_program_text_2000000x1", "2,000,000 × 1", "`--text`"),
    ("diagram_program_svg_1x2000000", "1 × 2,000,000", "SVG"),
]
PAGES = ["2x4", "1000x1000", "2x300000", "2000000x1", "1x2000000"]


def run_benchmark(build, cpu):
    pinned = ["taskset", "-c", str(cpu)] if cpu is not None else []
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(pinned + [str(build / "bench" / "array2d_bench"),
                        "--benchmark_filter=^diagram_",
                        f"--benchmark_repetitions={REPETITIONS}",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        return json.loads(Path(out.name).read_text(encoding="utf-8"))


def repetitions(figures):
    """{case: [each repetition's entry]}, the aggregates left out."""
    found = {}
    for entry in figures["benchmarks"]:
        if entry.get("run_type", "iteration") == "iteration":
            found.setdefault(entry["name"].split("/")[0], []).append(entry)
    return found


def seconds(entry):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
    return entry["real_time"] * scale


def span(values, show):
    """The smallest and the largest of values as show writes them, their unit once."""
    low, high = show(min(values)), show(max(values))
    if low == high:
        return low
    low_number, _, low_unit = low.partition(" ")
    high_number, _, high_unit = high.partition(" ")
    return f"{low_number}–{high}" if low_unit == high_unit else f"{low}–{high}"


def first_process(entries, counter):
    """The least of a memory figure over the runs: what a process of its own adds. A later
    run in the same process finds glibc's heap as the runs before it left it (a large block
    freed raises the size from which a block gets a mapping of its own), and adds more."""
    return min(e[counter] for e in entries)


def duration(value):
    return f"{value * 1e3:.0f} ms" if value < 1 else f"{value:.1f} s"


def megabytes(value):
    return f"{value:,.0f} MB" if value >= 10 else f"{value:.1f} MB"


def large_table(runs):
    floor = sorted(seconds(e) for e in runs["diagram_lines_1000x1000"])
    floor = floor[len(floor) // 2]
    lines = ["| case | what it times | time | against the floor |", "|---|---|---|---|"]
    for case, what in LARGE:
        times = [seconds(e) for e in runs[case]]
        lines.append(f"| `{case}` | {what} | {span(times, duration)} | "
                     f"{span([t / floor for t in times], lambda r: f'{r:.1f} ×')} |")
    return lines


def rows_table(runs):
    lines = ["| case | run | what | transcript | time | peak memory added | a row |",
             "|---|---|---|---|---|---|---|"]
    for case, shape, what in ROWS:
        entries = runs[case]
        rows = int(shape.split(" × ")[0].replace(",", ""))
        lines.append(
            f"| `{case}` | {shape} | {what} | {megabytes(entries[0]['transcript_MB'])} | "
            f"{span([seconds(e) for e in entries], duration)} | "
            f"{megabytes(first_process(entries, 'peak_added_MB'))} | "
            + (f"{first_process(entries, 'bytes_per_row'):.1f} B" if rows > 1 else "—") + " |")
    return lines


def pages_table(runs, opened):
    lines = ["| run | transcript | page | written in | peak memory added | opened in |",
             "|---|---|---|---|---|---|"]
    for shape in PAGES:
        entries = runs[f"diagram_program_page_{shape}"]
        size, times = opened[shape]
        rows, cols = (int(n) for n in shape.split("x"))
        transcript = entries[0]["transcript_MB"]
        page_kib = entries[0]["page_KiB"]
        if abs(page_kib - size / 1024) > 0.5:
            sys.exit(f"error: the {shape} page is {page_kib:.0f} KiB in the benchmark and "
                     f"{size / 1024:.0f} KiB opened: not the same page")
        lines.append(
            f"| {rows:,} × {cols:,} | "
            + (megabytes(transcript) if transcript >= 0.1 else f"{transcript * 1e6:,.0f} bytes")
            + f" | {page_kib:.0f} KiB | {span([seconds(e) for e in entries], duration)} | "
            f"{megabytes(first_process(entries, 'peak_added_MB'))} | "
            f"{span(times, lambda t: f'{t:.2f} s')} |")
    return lines


def write_tables(tables):
    text = DOCUMENT.read_text(encoding="utf-8")
    names = set()

    def table(match):
        names.add(match.group(2))
        if match.group(2) not in tables:
            sys.exit(f"error: {DOCUMENT} names a table {match.group(2)} this script does not make")
        return match.group(1) + "\n".join(tables[match.group(2)]) + "\n" + match.group(4)

    text = TABLE.sub(table, text)
    if names != set(tables):
        sys.exit(f"error: {DOCUMENT} has no place for the tables {sorted(set(tables) - names)}")
    DOCUMENT.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--figures", type=Path, help="keep the benchmark's JSON in this file")
    parser.add_argument("--from", dest="source", type=Path, help="the benchmark's JSON, not run")
    parser.add_argument("--cpu", type=int, help="run the benchmark on this processor alone")
    arguments = parser.parse_args()
    figures = (json.loads(arguments.source.read_text(encoding="utf-8")) if arguments.source
               else run_benchmark(arguments.build, arguments.cpu))
    if arguments.figures:
        arguments.figures.write_text(json.dumps(figures, indent=1), encoding="utf-8")
    runs = repetitions(figures)
    opened = page_open.open_times(str(arguments.build / "array2d_diagram"), PAGES)
    write_tables({"large": large_table(runs), "rows": rows_table(runs),
                  "pages": pages_table(runs, opened)})
    print(f"{DOCUMENT.relative_to(TOP)}: the tables written from {REPETITIONS} benchmark runs "
          f"and {page_open.OPENINGS} openings of each page")


if __name__ == "__main__":
    main()
