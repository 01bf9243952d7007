#!/usr/bin/env bash
# The game's frame time in its window at 540 x 960 on a virtual display (Xvfb, Mesa's software renderer), without
# vsync, for each level given: first behind the menu, then while the autoplayer drives it. Prints the game's own
# summary line (mean, median, 95th percentile) for each.
#
#   bench/window/frame_time.sh [BUILD_DIR] [FRAMES] [LEVEL...]     defaults: build/release 600 1 2 3 5 7
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
frames=${2:-600}
shift $(($# > 2 ? 2 : $#))
levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || levels=(1 2 3 5 7)

command -v xvfb-run >/dev/null || { echo "frame_time.sh: xvfb-run is missing (scripts/deps installs it)" >&2; exit 1; }
[[ -x "$build/roadwright" ]] || { echo "frame_time.sh: no game in $build (cmake --build --preset release)" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
summary() {
    xvfb-run -a -s "-screen 0 1080x1920x24" "$build/roadwright" --data-dir "$data" --reset-progress "$@" 2>&1 |
        grep -o 'Ran [0-9]* frames in a window.*' || echo "no summary (did the window open?)"
}
for level in "${levels[@]}"; do
    echo "level $level, menu:    $(summary --level "$level" --frames "$frames")"
    echo "level $level, driving: $(summary --level "$level" --autoplay --frames "$frames")"
done
