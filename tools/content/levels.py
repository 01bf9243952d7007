"""The levels: each description under assets/levels/src/ assembled into its level template, checked, and listed in the
level catalogue (the test level first, then the campaign in number order)."""

import glob
import json
import os

from . import assembly, figures, level_checks, level_text
from .files import ROOT

SOURCES = os.path.join("levels", "src")
TEST_LEVEL = "Level_Test"


class Built:
    """One level as the tool made it: its description, the placed pieces, the template, what is wrong with it and
    its figures."""

    def __init__(self, description, placed, template, problems, numbers):
        self.description = description
        self.assembly = placed
        self.template = template
        self.problems = problems
        self.figures = numbers


def sources(root=ROOT):
    return sorted(glob.glob(os.path.join(root, SOURCES, "Level_*.txt")))


def order(name):
    """The test level first, then by number."""
    return (0, 0) if name == TEST_LEVEL else (1, int(name.split("_")[1]))


def build(path, root=ROOT):
    description = level_text.parse_file(path)
    placed = assembly.Assembly(description, root)
    template = placed.template()
    problems = level_checks.check(placed, template)
    numbers = figures.figures(placed, root)
    # Every car of the catalogue must make it, the quickest too, which leaves the least time for the presses.
    quick = figures.figures(placed, root, figures.fastest_car(root))
    problems += numbers.problems + ["with the quickest car, " + problem for problem in quick.problems]
    return Built(description, placed, template, problems, numbers)


def build_all(root=ROOT):
    built = [build(path, root) for path in sources(root)]
    return sorted(built, key=lambda each: order(each.description.name))


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def write(built, out_root):
    """Writes the templates and the catalogue under `out_root` (an assets folder); returns the template paths."""
    paths = []
    for each in built:
        path = os.path.join(out_root, "levels", each.description.name + ".json")
        write_json(path, each.template)
        paths.append(path)
    names = [each.description.name for each in built]
    write_json(os.path.join(out_root, "levels", "Levels.json"), assembly.catalogue(names))
    return paths


def levels():
    """Called by build_content.py: writes every level and registers it for the designer-edit pass."""
    from .files import PREFABS
    built = build_all()
    problems = [each.description.name + ": " + problem for each in built for problem in each.problems]
    if problems:
        raise SystemExit("levels:\n  " + "\n  ".join(problems))
    for path in write(built, ROOT):
        PREFABS.append(os.path.relpath(path, ROOT))
