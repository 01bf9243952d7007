#!/usr/bin/env python3
"""Writes the vehicle catalogue under assets/ (tools/content/vehicles.py: thirty vehicles, their templates, part
meshes, fitting materials and icon sprites), then renders the icons.

    tools/build_vehicles.py [--assets DIR] [--icons PROGRAM] [--no-icons]

The files are checked in, so the game never runs this. The icons come from the render_vehicle_icons program
(build it with cmake --build build/release --target render_vehicle_icons); without a display it runs under
xvfb-run.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True

from content import files, vehicles  # noqa: E402

DEFAULT_ICONS = os.path.join(files.REPOSITORY, "build", "release", "tools", "render_vehicle_icons")


def render_icons(program):
    if not os.access(program, os.X_OK):
        print("build_vehicles: the icon renderer is not built at " + program + "; build the target "
              "render_vehicle_icons or pass --icons PROGRAM", file=sys.stderr)
        return 1
    command = [program, "--assets", files.ROOT, "--size", str(vehicles.ICON_SIZE)]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    return subprocess.run(command).returncode


def main():
    parser = argparse.ArgumentParser(description="Writes the vehicle catalogue under assets/.")
    parser.add_argument("--assets", default=files.ROOT, help="the assets folder to write into")
    parser.add_argument("--icons", default=DEFAULT_ICONS, help="the render_vehicle_icons program")
    parser.add_argument("--no-icons", action="store_true", help="write the data only")
    arguments = parser.parse_args()
    files.ROOT = arguments.assets
    vehicles.vehicles()
    return 0 if arguments.no_icons else render_icons(arguments.icons)


if __name__ == "__main__":
    sys.exit(main())
