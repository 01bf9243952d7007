#!/usr/bin/env python3
"""Assembles one level description into one level file, as tools/build_levels.py does for the campaign, for the
editor's work files and saves:

    tools/assemble_level.py DESCRIPTION OUT [--tool apply_designer_edit]

The level is checked as the campaign's are; nothing is written when its description or the car's drive fails, and
the reason goes to stderr. The catalogue and the other levels are left alone.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True

import build_levels  # noqa: E402
from content import files, levels  # noqa: E402


def assemble(description, out, tool):
    try:
        built = levels.build(description)
    except levels.level_text.DescriptionError as error:
        return str(error)
    if built.problems:
        return "the car cannot drive it as described:\n  " + "\n  ".join(built.problems)
    with tempfile.TemporaryDirectory() as scratch:
        assets_root = os.path.join(scratch, "assets")
        os.makedirs(assets_root)
        build_levels.mirror(files.ROOT, assets_root)
        path = os.path.join(assets_root, "levels", built.description.name + ".json")
        levels.write_json(path, built.template)
        if build_levels.designer_edit(tool, assets_root, [path]) != 0:
            return "the designer-edit pass failed"
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        shutil.copyfile(path, out)
    return None


def main():
    parser = argparse.ArgumentParser(description="Assembles one level description into one level file.")
    parser.add_argument("description", help="a level description (Level_NN.txt)")
    parser.add_argument("out", help="the level file to write")
    parser.add_argument("--tool", default=build_levels.DEFAULT_TOOL, help="the apply_designer_edit program")
    arguments = parser.parse_args()
    if not os.access(arguments.tool, os.X_OK):
        print("assemble_level: the designer-edit program is not built at " + arguments.tool, file=sys.stderr)
        return 1
    problem = assemble(arguments.description, arguments.out, arguments.tool)
    if problem:
        print("assemble_level: " + problem, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
