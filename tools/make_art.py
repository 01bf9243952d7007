#!/usr/bin/env python3
"""Draws the game's sprites and synthesises its sounds.

    tools/make_art.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/NAME.png with NAME.json beside each (the sprite asset: texture, rect, pivot and, for
the stretchable ones, the 9-slice border) and ASSETS_ROOT/sounds/NAME.wav (16-bit PCM, mono, 44.1 kHz).
ASSETS_ROOT defaults to the repository's assets/. The files are checked in, so the game never runs this; run it
again after changing a drawing in tools/art/ (shapes, the canvas, the sprites by kind, the synthesiser and the
sounds). The output depends on nothing but this script and that package: the same run writes the same bytes.

Everything is drawn as signed distance fields (negative inside, in pixels), each pixel covered by how far its
centre lies from the edge, which gives smooth anti-aliased edges without supersampling. One sprite pixel is one
canvas unit of the 1080 x 1920 UI, so the 9-slice borders keep their drawn size on a phone.

Sprites that the scene tints (button bases, panels, pills, the overlay) are drawn in white and greys: the
renderer multiplies them by the Image colour, so the greys become darker shades of whatever colour a button
gets. The colour buttons, coin and keys carry their own colours and are shown with a white Image colour.
"""

import os
import sys

# The art package sits beside this script; its caches stay out of the repository.
sys.dont_write_bytecode = True

from art import buttons, icons, panels, pickups, vehicle_cards  # noqa: E402,F401  (each registers its sprites)
from art.sounds import SOUNDS  # noqa: E402
from art.output import assets_root, write_file, write_sprites  # noqa: E402
from art.sprite import SPRITES  # noqa: E402
from art.synth import wav_bytes  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def main(arguments):
    root = assets_root(arguments, "make_art.py", ROOT)
    if root is None:
        return 2
    write_sprites(root, SPRITES)
    for name, make in SOUNDS.items():
        write_file(os.path.join(root, "sounds", name + ".wav"), wav_bytes(make()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
