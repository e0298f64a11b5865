#!/usr/bin/env bash
# Frame times of the windowed game under Xvfb, scene by scene, against the 90 fps budget of
# 11.1 ms. The game clock runs at a fixed 1/90 s a frame and the loop does not wait, so the
# times are the frames' own work (logic, drawing, presenting). Two scripted runs, each from a
# save scripts/prepare-save writes:
#   the first delivery  a new player's: the map the first start opens, the construction menu's
#                       mission and the barge choice as the tutorial points them out, the yard's
#                       "Load all" and GO, the loading screen, the voyage with the throttle held
#                       through the river lock (entrance gate, water, exit gate) to the result
#   a returning player  menu, shop, map, the timber mill's station window
#   bench/window_voyage_frames.sh [build dir] [window size] [log dir]
# Prints each scene's stretch of each run ("in scene NAME (frames A-B)", then the medians of its
# frames' game logic, drawing and presenting apart) and the whole run, as the game logs them. With a log dir, each run's whole log (the slow frames' lines among it) is
# kept there as NAME.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-rel"}
size=${2:-540x960}
logs=${3:-}
command -v Xvfb > /dev/null || { echo "Xvfb is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"

# One run: a name, the save kind, its last frame and its scripted input (design pixels of a
# 1080 x 1920 screen, y upward from the bottom-left).
run() {
  local name=$1 kind=$2 frames=$3 script=$4
  "$root/scripts/prepare-save" "$kind" "$work/$name" --build "$build"
  printf '%s\n' "$script" > "$work/$name.json"
  DISPLAY=$display "$build/rivertow" --data "$root/data" --save-dir "$work/$name" --window "$size" --no-sound \
    --no-time-server --fixed-dt 0.0111111 --frames "$frames" --script "$work/$name.json" --log-level info \
    > "$work/$name.txt" 2>&1
  [ -z "$logs" ] || { mkdir -p "$logs" && cp "$work/$name.txt" "$logs/$name.txt"; }
  echo "$name:"
  grep -E "Desktop: frame (times (in scene|of the run)|parts in scene)" "$work/$name.txt" | sed -E 's/.*Desktop: frame (times )?/  /'
}

run first-delivery first-delivery 25000 '{"events": [
  {"frame": 1000, "click": [940, 420]}, {"frame": 1100, "click": [904, 1294]},
  {"frame": 1200, "click": [870, 1470]},
  {"frame": 2550, "click": [930, 1620]}, {"frame": 2700, "click": [880, 420]},
  {"frame": 2710, "keyDown": "W"},
  {"frame": 9450, "click": [800, 940]}, {"frame": 9600, "click": [280, 940]},
  {"frame": 9750, "click": [800, 940]}, {"frame": 9900, "click": [280, 940]},
  {"frame": 10050, "click": [800, 940]}, {"frame": 10200, "click": [280, 940]},
  {"frame": 10350, "click": [800, 940]}, {"frame": 10500, "click": [280, 940]},
  {"frame": 10650, "click": [800, 940]}, {"frame": 10800, "click": [280, 940]},
  {"frame": 10950, "click": [800, 940]}, {"frame": 11100, "click": [280, 940]}
]}'
run returning returning 2200 '{"events": [
  {"frame": 1000, "click": [540, 1100]}, {"frame": 1200, "click": [540, 80]},
  {"frame": 1400, "click": [540, 1270]}, {"frame": 1900, "click": [690, 370]}
]}'
