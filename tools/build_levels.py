#!/usr/bin/env python3
"""Assembles the level descriptions of assets/levels/src/ into the level templates and the catalogue under
assets/levels/, checks every level and prints its figures (presses needed, tightest window, length in seconds).

    tools/build_levels.py            writes the levels (then runs the designer-edit pass over them)
    tools/build_levels.py --check    writes nothing; exits 1 naming every level file that is out of date
    tools/build_levels.py --figures  only checks the descriptions and prints the figures

The format of a description is in tools/content/level_text.py. The designer-edit program (apply_designer_edit,
built into build/release/tools/) puts each template in its canonical layout, as it does for build_content.py.
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

from content import files, levels  # noqa: E402

DEFAULT_TOOL = os.path.join(files.REPOSITORY, "build", "release", "tools", "apply_designer_edit")


def designer_edit(tool, assets_root, paths):
    return subprocess.run([tool, "--assets", assets_root] + paths, stdout=subprocess.DEVNULL).returncode


def mirror(assets_root, into):
    """An assets folder in `into` that shares everything with `assets_root` but its levels."""
    for entry in os.listdir(assets_root):
        if entry != "levels":
            os.symlink(os.path.join(assets_root, entry), os.path.join(into, entry))
    os.makedirs(os.path.join(into, "levels"))


def stale(built, tool):
    """The level files whose committed bytes differ from what the descriptions assemble into."""
    with tempfile.TemporaryDirectory() as scratch:
        assets_root = os.path.join(scratch, "assets")
        os.makedirs(assets_root)
        mirror(files.ROOT, assets_root)
        paths = levels.write(built, assets_root)
        if designer_edit(tool, assets_root, paths) != 0:
            return None
        written = sorted(os.listdir(os.path.join(assets_root, "levels")))
        committed = sorted(name for name in os.listdir(os.path.join(files.ROOT, "levels")) if name.endswith(".json"))
        out_of_date = [name for name in written if name not in committed or not filecmp.cmp(
            os.path.join(assets_root, "levels", name), os.path.join(files.ROOT, "levels", name), shallow=False)]
        return out_of_date + [name + " (no description makes it)" for name in committed if name not in written]


def main():
    parser = argparse.ArgumentParser(description="Assembles and checks the game's levels.")
    parser.add_argument("--tool", default=DEFAULT_TOOL, help="the apply_designer_edit program")
    parser.add_argument("--check", action="store_true", help="fail when a committed level file is out of date")
    parser.add_argument("--figures", action="store_true", help="only check the descriptions and print figures")
    arguments = parser.parse_args()
    try:
        built = levels.build_all()
    except levels.level_text.DescriptionError as error:
        print("build_levels: " + str(error), file=sys.stderr)
        return 1
    problems = [each.description.name + ": " + problem for each in built for problem in each.problems]
    for each in built:
        print(each.figures.line())
    if problems:
        print("build_levels: levels that the car cannot drive as described:\n  " + "\n  ".join(problems),
              file=sys.stderr)
        return 1
    if arguments.figures:
        return 0
    if not os.access(arguments.tool, os.X_OK):
        print("build_levels: the designer-edit program is not built at " + arguments.tool + "; build the target "
              "apply_designer_edit or pass --tool PATH", file=sys.stderr)
        return 1
    if arguments.check:
        out_of_date = stale(built, arguments.tool)
        if out_of_date is None:
            print("build_levels: the designer-edit pass failed", file=sys.stderr)
            return 1
        if out_of_date:
            print("build_levels: out of date (run tools/build_levels.py and commit): " + ", ".join(out_of_date),
                  file=sys.stderr)
            return 1
        return 0
    paths = levels.write(built, files.ROOT)
    return designer_edit(arguments.tool, files.ROOT, paths)


if __name__ == "__main__":
    sys.exit(main())
