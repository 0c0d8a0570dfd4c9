"""What the diagram draws against what the process holds: the demo run under gdb
(gdb_reads.py reads its objects right after each transcript line is written),
then `array2d_diagram --at N` of that same run's transcript for every line N.
Every value drawn for a part that stands at line N must be what the process
held then: the grid's arr2 and len at their offsets, each row's arr1 and len,
each element, new[]'s count, and each size word the diagram names; under
another allocator than glibc's (LD_PRELOAD), the count, and no size word.

Usage: process_test.py GDB DIAGRAM DEMO WORK_FOLDER [LD_PRELOAD]
Run with Debian's /usr/bin/python3."""

import json
import os
import subprocess
import sys
import unittest
from pathlib import Path
from xml.etree import ElementTree

GDB, DIAGRAM, DEMO, WORK = sys.argv[1:5]
PRELOAD = sys.argv[5] if len(sys.argv) > 5 else ""
STANDING = ("alive", "being-destroyed")


def run_under_gdb():
    """The reads of every line, the layout gdb found, and the transcript written."""
    work = Path(WORK)
    work.mkdir(parents=True, exist_ok=True)
    out, transcript = work / "reads.json", work / "transcript.txt"
    command = [GDB, "-nx", "-batch", "-q"]
    if PRELOAD:
        command += ["-ex", f"set environment LD_PRELOAD {PRELOAD}"]
    command += ["-x", str(Path(__file__).resolve().parent / "gdb_reads.py"), DEMO]
    env = dict(os.environ, GDB_READS_OUT=str(out), GDB_READS_TRANSCRIPT=str(transcript),
               LC_ALL="C")
    done = subprocess.run(command, env=env, capture_output=True, timeout=120, check=False)
    if done.returncode != 0 or not out.exists():
        raise AssertionError(f"gdb failed ({done.returncode}):\n{done.stdout.decode()}\n"
                             f"{done.stderr.decode()}")
    return json.loads(out.read_text(encoding="utf-8")), transcript.read_bytes()


def drawn_at(transcript, line):
    """The parts --at line draws, by data-object, each with its attributes and children."""
    done = subprocess.run([DIAGRAM, "--at", str(line), "--lang", "en"], input=transcript,
                          capture_output=True, check=True)
    root = ElementTree.fromstring(done.stdout)
    return {g.get("data-object"): g for g in root.iter("{http://www.w3.org/2000/svg}g")
            if g.get("data-object")}


def fields_of(part):
    """Each field of a grid or row box: its offset and what it holds, as drawn."""
    found = {}
    for field in part.findall("{http://www.w3.org/2000/svg}g"):
        if field.get("data-kind") == "field":
            text = "".join(field.find("{http://www.w3.org/2000/svg}text").itertext())
            offset, holds = text.split(" ", 1)[0], text.split(" = ", 1)[1]
            found[field.get("data-name")] = (int(offset), holds)
    return found


def value_of(element):
    return "".join(element.find("{http://www.w3.org/2000/svg}text").itertext())


class ProcessTest(unittest.TestCase):
    """Each line's values as drawn, against the process's at that line."""

    @classmethod
    def setUpClass(cls):
        cls.gdb, cls.transcript = run_under_gdb()

    def test_gdb_saw_the_transcript_the_run_wrote(self):
        self.assertEqual([line.encode("cp949") for line in self.gdb["lines"]],
                         self.transcript.splitlines())
        self.assertEqual([read["line"] for read in self.gdb["reads"]],
                         list(range(1, len(self.gdb["lines"]) + 1)))

    def test_every_drawn_value_is_the_processs(self):
        layout = self.gdb["layout"]
        checked = {"fields": 0, "cells": 0, "counts": 0, "size words": 0}
        for read in self.gdb["reads"]:
            line = read["line"]
            parts = drawn_at(self.transcript, line)
            with self.subTest(line=line, part="grid"):
                grid = parts["grid"]
                self.assertEqual(int(grid.get("data-address"), 16), read["grid"]["address"])
                if grid.get("data-state") in STANDING:
                    self.expect_fields(grid, {"arr2": read["grid"]["arr2"],
                                              "len": read["grid"]["len"]}, layout["Array2D"])
                    checked["fields"] += 2
            row_array = parts.get("row-array")
            standing = row_array is not None and row_array.get("data-state") in STANDING
            if standing:
                self.assertEqual(int(row_array.get("data-address"), 16), read["grid"]["arr2"])
                checked["counts"] += self.expect_words(parts, read, line, layout["pointer"])
            for k, row in enumerate(read["rows"]):
                drawn = parts.get(f"row-{k}")
                if drawn is None or drawn.get("data-state") not in STANDING:
                    continue
                with self.subTest(line=line, part=f"row-{k}"):
                    self.assertEqual(int(drawn.get("data-address"), 16), row["address"])
                    self.expect_fields(drawn, {"arr1": row["arr1"], "len": row["len"]},
                                       layout["Array1D"])
                    checked["fields"] += 2
                for p, cell in enumerate(row["cells"]):
                    drawn_cell = parts.get(f"cell-{k}-{p}")
                    if drawn_cell is None or drawn_cell.get("data-state") not in STANDING:
                        continue
                    with self.subTest(line=line, part=f"cell-{k}-{p}"):
                        self.assertEqual(int(drawn_cell.get("data-address"), 16),
                                         row["arr1"] + 4 * p)
                        self.assertEqual(int(value_of(drawn_cell)), cell)
                        checked["cells"] += 1
                checked["size words"] += self.expect_size_word(parts, k, row, line)
        print(f"\nchecked against the process: {checked}", file=sys.stderr)
        self.assertGreater(checked["cells"], 0)
        self.assertGreater(checked["counts"], 0)
        if not PRELOAD:
            self.assertGreater(checked["size words"], 0)

    def expect_fields(self, part, process, offsets):
        drawn = fields_of(part)
        for name, value in process.items():
            offset, holds = drawn[name]
            self.assertEqual(offset, offsets[name], f"{name}'s offset")
            if name in ("arr2", "arr1"):
                self.assertEqual(holds, "nullptr" if value == 0 else f"{value:x}", name)
            else:
                self.assertEqual(int(holds), value, name)

    def expect_words(self, parts, read, line, pointer):
        """new[]'s count, and glibc's size word before it where one is drawn."""
        with self.subTest(line=line, part="array-count"):
            count = parts["array-count"]
            self.assertEqual(int(count.get("data-address"), 16), read["grid"]["arr2"] - pointer)
            self.assertEqual(int(count.get("data-value")), read["count"])
            self.assertEqual(read["count"], read["grid"]["len"])
        word = parts.get("size-word-row-array")
        with self.subTest(line=line, part="size-word-row-array"):
            if PRELOAD:
                self.assertIsNone(word, "no size word is claimed under another allocator")
            else:
                self.assertIsNotNone(word, "glibc's size word before the row array")
                self.assertEqual(int(word.get("data-address"), 16),
                                 read["grid"]["arr2"] - 2 * pointer)
                self.assertEqual(int(word.get("data-value"), 16), read["row_array_size_word"])
        return 1

    def expect_size_word(self, parts, k, row, line):
        word = parts.get(f"size-word-{k}")
        block = parts.get(f"block-{k}")
        if PRELOAD:
            self.assertIsNone(word, "no size word is claimed under another allocator")
            return 0
        if block is None or block.get("data-state") not in STANDING:
            return 0
        with self.subTest(line=line, part=f"size-word-{k}"):
            self.assertIsNotNone(word, f"glibc's size word before row {k}'s block")
            self.assertEqual(word.get("data-state"), block.get("data-state"))
            self.assertEqual(int(word.get("data-address"), 16), row["arr1"] - self.gdb["layout"]["pointer"])
            self.assertEqual(int(word.get("data-value"), 16), row["size_word"])
        return 1


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
