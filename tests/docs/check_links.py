"""Every relative link and anchor in the given Markdown files resolves: the file
it names exists, and the heading its #anchor names is in that file.
Usage: check_links.py FILE.md...; prints one line per broken link, exits 1 if any."""

import sys
from pathlib import Path

from markdown import anchors, links


def broken_links(path: Path):
    for number, target in links(path):
        if "://" in target or target.startswith("mailto:"):
            continue
        file_part, _, anchor = target.partition("#")
        named = (path.parent / file_part).resolve() if file_part else path.resolve()
        if not named.exists():
            yield f"{path}:{number}: {target}: no such file"
        elif anchor and named.suffix == ".md" and anchor not in anchors(named):
            yield f"{path}:{number}: {target}: no heading #{anchor} in {named.name}"


def main(paths):
    problems = [problem for path in paths for problem in broken_links(Path(path))]
    for problem in problems:
        print(problem)
    print(f"{len(paths)} files checked, {len(problems)} broken links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
