"""The parts of this project's Markdown files that its checks read: fenced shell
blocks (with the mark that keeps one from being run) and relative links with their
anchors, found as GitHub finds them."""

import re
from pathlib import Path

# Put on the line just before a block that installs packages or opens a viewer, or is a
# workflow that .ci/run runs itself.
SKIP_MARK = re.compile(
    r"^<!-- not run by CI: (installs packages|opens a viewer|a workflow \.ci/run runs itself) -->$")
# Put on the line just before the README's test command, which .ci/run runs first, as written,
# and the other blocks' run leaves out.
FIRST_MARK = re.compile(r"^<!-- run by CI first, as written -->$")
FENCE = re.compile(r"^(```+|~~~+)\s*([\w-]*)")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def shell_blocks(path: Path, first=False):
    """Yields (first line number, text, skipped) for every ```sh block: with first, the
    blocks marked to run first are the ones not skipped."""
    lines = path.read_text(encoding="utf-8").splitlines()
    previous = ""
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence:
            if lines[i].strip():
                previous = lines[i].strip()
            i += 1
            continue
        start = i
        body = []
        i += 1
        while i < len(lines) and not lines[i].startswith(fence.group(1)):
            body.append(lines[i])
            i += 1
        if fence.group(2) in ("sh", "bash", "shell"):
            marked_first = bool(FIRST_MARK.match(previous))
            skipped = bool(SKIP_MARK.match(previous)) or marked_first != first
            yield start + 1, "\n".join(body) + "\n", skipped
        previous = ""
        i += 1


def anchor_of(heading: str) -> str:
    """GitHub's anchor for a heading: lower case, code marks and punctuation
    dropped, each blank a hyphen."""
    text = re.sub(r"`([^`]*)`", r"\1", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path: Path):
    found = set()
    in_fence = False
    for line in path.read_text(encoding="utf-8").splitlines():
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        heading = None if in_fence else HEADING.match(line)
        if heading:
            base = anchor_of(heading.group(2))
            name, n = base, 1
            while name in found:
                name, n = f"{base}-{n}", n + 1
            found.add(name)
    return found


def links(path: Path):
    """Yields (line number, target) for every link outside code."""
    in_fence = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if in_fence:
            continue
        for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
            yield number, target
