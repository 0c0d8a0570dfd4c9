"""What .ci/run runs side by side once the README's test command has built and tested the default
build, from CMakePresets.json and the docs' shell blocks. A build folder takes one build at a
time, so whatever builds in one folder runs in one lane, one after another.

Usage: plan.py WHAT WORKFLOW... -- DOC..., WHAT one of
  lanes        the workflows that build in a folder of their own: a line for each folder
  after        the workflows that build in the default build's folder (its packages), a line
               each: they run once the lanes are done
  docs-beside  the docs whose shell blocks build in no workflow's folder but the default
               build's: they run beside the lanes
  docs-after   the docs whose blocks build in another workflow's folder: they run last
WORKFLOW: those `cmake --workflow --list-presets` lists on this machine; DOC: the Markdown files
whose blocks are run, in the order they run."""

import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "docs"))
from markdown import shell_blocks  # noqa: E402  (found through the path above)

TOP = Path(__file__).resolve().parent.parent
DEFAULT = "default"
# A preset named, or a preset's folder (build/NAME, as every preset's binaryDir) used.
PRESET = re.compile(r"--preset[= ]+([\w.-]+)|\bbuild/([\w.-]+)/")


def configure_presets():
    """{preset name: the configure preset whose folder it builds in}, for every kind."""
    presets = json.loads((TOP / "CMakePresets.json").read_text(encoding="utf-8"))
    folder = {preset["name"]: preset["name"] for preset in presets.get("configurePresets", [])}
    for kind in ("buildPresets", "testPresets", "packagePresets"):
        for preset in presets.get(kind, []):
            if "configurePreset" in preset:
                folder[preset["name"]] = preset["configurePreset"]
    for workflow in presets.get("workflowPresets", []):
        folder[workflow["name"]] = workflow["steps"][0]["name"]
    return folder, [workflow["name"] for workflow in presets.get("workflowPresets", [])]


def builds_elsewhere(doc, folder):
    """Whether a block of doc that is run names a preset of another folder than the default's,
    or uses that folder."""
    return any(folder.get(named or used, DEFAULT) != DEFAULT
               for _, text, skipped in shell_blocks(Path(doc)) if not skipped
               for named, used in PRESET.findall(text))


def main(args):
    what, rest = args[0], args[1:]
    split = rest.index("--")
    listed, docs = set(rest[:split]), rest[split + 1:]
    folder, workflows = configure_presets()
    lanes, after = {}, []
    for name in workflows:
        if name not in listed or name == DEFAULT:
            continue
        if folder[name] == DEFAULT:
            after.append(name)
        else:
            lanes.setdefault(folder[name], []).append(name)
    late = [doc for doc in docs if builds_elsewhere(doc, folder)]
    said = {"lanes": [" ".join(names) for names in lanes.values()],
            "after": after,
            "docs-beside": [doc for doc in docs if doc not in late],
            "docs-after": late}
    for line in said[what]:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
