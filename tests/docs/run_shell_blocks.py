"""Runs every shell block of the given Markdown files as written, in order, each in
a new bash from the project's top folder with -e and -o pipefail, printing each
one's time, and stops at the first that fails. Blocks marked as installing
packages, opening a viewer or being a workflow .ci/run runs itself are listed and
left out, and so is the README's test command, marked to run first; --first runs
that alone. Usage: run_shell_blocks.py [--first] FILE.md..."""

import subprocess
import sys
import time
from pathlib import Path

from markdown import shell_blocks

TOP = Path(__file__).resolve().parents[2]


def main(args):
    first = args[:1] == ["--first"]
    paths = args[1:] if first else args
    ran = skipped = 0
    for path in paths:
        for line, text, skip in shell_blocks(Path(path), first):
            where = f"{path}:{line}"
            if skip:
                if not first:
                    print(f"skipped {where} (marked)", flush=True)
                    skipped += 1
                continue
            print(f"running {where}:\n{text}", end="", flush=True)
            start = time.monotonic()
            run = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", text], cwd=TOP,
                                 stdin=subprocess.DEVNULL, check=False)
            print(f"== {where}: {time.monotonic() - start:.0f} s", flush=True)
            if run.returncode != 0:
                print(f"error: the shell block at {where} ended with status {run.returncode}",
                      file=sys.stderr)
                return 1
            ran += 1
    if first and ran == 0:
        print("error: no shell block is marked to run first", file=sys.stderr)
        return 1
    print(f"shell blocks: {ran} run, {skipped} marked and left out")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
