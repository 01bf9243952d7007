#!/usr/bin/env python3
"""Writes the road pieces, their meshes and materials, the scenery themes' props, the palettes, the levels, the vehicle catalogue and the
showcase scene of the design aids under assets/.

Run it from anywhere after changing a number in tools/content/ (a module per kind of thing written: meshes,
materials, road pieces, mechanism pieces, joints, palettes, levels, vehicles, the showcase); the JSON files it
writes are checked in, so the game never runs this. Every piece starts at its local origin heading +Z and ends where
the next piece's origin goes:
  Start, Straight, Finish, Lift:  end at (0, 0, L), heading +Z
  CurveRight:                     end at (R, 0, R), heading +X (place the next piece turned 90 degrees about Y)
  CurveLeft:                      end at (-R, 0, R), heading -X (the next piece turned -90 degrees)
A lift ends at the height of its passing floor: one floor (10 units) above its start for LiftUp, one below for
LiftDown.

Volumes along a piece, in the order the car meets them:
  - the start border volume, first child of the piece's spline object, 0.5 before the piece's origin (so on the
    piece before it, just behind that piece's end volume);
  - the end border volume, last child of the spline object, 1.5 before the piece's end.
A mechanism piece (lift, bridges, trap, turntable curve) has no start border volume: its mechanism entry volume
stands in that place instead, because a border volume taken after the entry would make the car forget the
mechanism.

After writing, the designer-edit pass (the apply_designer_edit program) runs over every piece and level, so the
stored poses are the ones the mechanisms' start flags describe and every file is in its canonical layout. Give
the program with --tool PATH, or build it into build/release/tools/ first.
"""

import argparse
import os
import subprocess
import sys

# The content package sits beside this script; its caches stay out of the repository.
sys.dont_write_bytecode = True

from content import files, levels, materials, meshes, palettes, pieces, showcase, themes, vehicles  # noqa: E402

DEFAULT_TOOL = os.path.join(files.REPOSITORY, "build", "release", "tools", "apply_designer_edit")


def designer_edit(tool):
    """Runs the designer-edit pass over every prefab written, pieces before the levels that place them."""
    ordered = [path for path in files.PREFABS if path.startswith("pieces/")] + \
              [path for path in files.PREFABS if not path.startswith("pieces/")]
    paths = [os.path.join(files.ROOT, path) for path in ordered]
    return subprocess.run([tool, "--assets", files.ROOT] + paths).returncode


def main():
    parser = argparse.ArgumentParser(description="Writes the game's generated content under assets/.")
    parser.add_argument("--tool", default=DEFAULT_TOOL, help="the apply_designer_edit program")
    arguments = parser.parse_args()
    # Asked first: without the pass the files would be left half made.
    if not os.access(arguments.tool, os.X_OK):
        print("build_content: the designer-edit program is not built at " + arguments.tool + "; build the target "
              "apply_designer_edit (cmake --build build/release --target apply_designer_edit) or pass --tool PATH",
              file=sys.stderr)
        return 1
    meshes.meshes()
    materials.materials()
    pieces.pieces()
    themes.themes()
    palettes.palettes()
    levels.levels()
    # The vehicles' icons are rendered by tools/build_vehicles.py.
    vehicles.vehicles()
    showcase.showcase()
    return designer_edit(arguments.tool)


if __name__ == "__main__":
    sys.exit(main())
