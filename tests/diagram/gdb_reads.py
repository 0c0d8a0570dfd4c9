"""Run inside gdb (gdb -batch -x gdb_reads.py --args DEMO): reads the demo's
objects from its own memory right after each transcript line is written.

Standard output is made line-buffered from main's start (a call gdb makes, which
allocates nothing), so that the statement that writes a line's end writes the
whole line with one write(2); a breakpoint there finds the line's bytes in its
arguments, and every object as that statement leaves it. From the grid, whose
address line 1 gives, it follows the pointers as the compiler lays the classes
out (their debug information): arr2 and len, each row's arr1 and len, each
element, and the words just before each allocation (new[]'s count, the
allocator's size word). Writes them as JSON, one entry a line, to the file the
environment's GDB_READS_OUT names; the demo's own standard output goes to
GDB_READS_TRANSCRIPT."""

import json
import os

import gdb  # pylint: disable=import-error

# The registers of write(2)'s first three arguments, by architecture.
ARGUMENTS = {"i386:x86-64": ("rdi", "rsi", "rdx"), "aarch64": ("x0", "x1", "x2")}


def run(command):
    return gdb.execute(command, to_string=True)


def number(expression):
    return int(gdb.parse_and_eval(expression))


def offsets(type_name):
    """Each field's offset in bytes, and the class's size, as the compiler laid it out."""
    found = gdb.lookup_type(type_name)
    return {field.name: field.bitpos // 8 for field in found.fields()}, found.sizeof


def word(address):
    """The pointer-wide unsigned word at address."""
    return number(f"*(unsigned long *){address:#x}")


def snapshot(grid, layout):
    """Every value of the run's objects, read by following pointers from the grid."""
    grid_fields, _ = layout["Array2D"]
    row_fields, row_size = layout["Array1D"]
    pointer = layout["pointer"]
    arr2 = word(grid + grid_fields["arr2"])
    rows_count = number(f"*(int *){grid + grid_fields['len']:#x}")
    read = {"grid": {"address": grid, "arr2": arr2, "len": rows_count},
            "count": word(arr2 - pointer), "row_array_size_word": word(arr2 - 2 * pointer),
            "rows": []}
    for k in range(max(rows_count, 0)):
        row = arr2 + k * row_size
        arr1 = word(row + row_fields["arr1"])
        length = number(f"*(int *){row + row_fields['len']:#x}")
        cells = [number(f"*(int *){arr1 + 4 * p:#x}") for p in range(length)] if arr1 else []
        read["rows"].append({"address": row, "arr1": arr1, "len": length, "cells": cells,
                             "size_word": word(arr1 - pointer) if arr1 else None})
    return read


def main():
    run("set pagination off")
    run("set confirm off")
    run("break main")
    run(f"run > {os.environ['GDB_READS_TRANSCRIPT']}")
    run("call (int)setvbuf(*(void **)&stdout, (char *)0, 1, 0)")  # _IOLBF: a write a line
    run("delete")
    layout = {"Array2D": offsets("Array2D"), "Array1D": offsets("Array1D"),
              "pointer": gdb.lookup_type("void").pointer().sizeof}
    run("break write")
    registers = ARGUMENTS[gdb.selected_frame().architecture().name()]
    lines, reads, grid = [], [], None
    while True:
        run("continue")
        inferior = gdb.selected_inferior()
        if not inferior.threads():
            break
        frame = gdb.selected_frame()
        fd, buffer, size = (int(frame.read_register(name)) for name in registers)
        if fd != 1:
            continue
        text = bytes(inferior.read_memory(buffer, size))
        lines.extend(text.split(b"\n")[:-1])
        if grid is None:
            grid = int(lines[0].split()[1], 16)  # this2, then the grid's address
        reads.append({"line": len(lines), **snapshot(grid, layout)})
    layout_out = {"Array2D": layout["Array2D"][0], "Array1D": layout["Array1D"][0],
                  "row_size": layout["Array1D"][1], "pointer": layout["pointer"]}
    with open(os.environ["GDB_READS_OUT"], "w", encoding="utf-8") as out:
        json.dump({"layout": layout_out, "reads": reads,
                   "lines": [line.decode("cp949") for line in lines]}, out)


main()
