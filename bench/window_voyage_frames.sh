#!/usr/bin/env bash
# Frame times of the windowed game under Xvfb through the first delivery: the menu, the map,
# the yard's "Load all" and GO, then the voyage with the throttle held. The game clock runs
# at a fixed 1/90 s a frame and the loop does not wait, so the times are the frames' own work
# (logic, drawing, presenting) against the 90 fps budget of 11.1 ms.
#   bench/window_voyage_frames.sh [build dir] [window size]
# Prints the voyage's 10-second stretches and the whole run from the game's log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-rel"}
size=${2:-540x960}
command -v Xvfb > /dev/null || { echo "Xvfb is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
cat > "$work/play.json" << 'JSON'
{"events": [
  {"frame": 1000, "click": [540, 1270]}, {"frame": 1400, "click": [720, 120]},
  {"frame": 1460, "click": [886, 1580]}, {"frame": 1520, "click": [870, 1470]},
  {"frame": 2700, "click": [930, 1620]}, {"frame": 2850, "click": [880, 420]},
  {"frame": 2860, "keyDown": "W"},
  {"frame": 4300, "drag": {"from": [540, 100], "to": [540, 330], "frames": 20}}
]}
JSON
DISPLAY=$display "$build/rivertow" --data "$root/data" --save-dir "$work" --window "$size" --no-sound --no-time-server \
  --fixed-dt 0.0111111 --frames 22500 --script "$work/play.json" --log-level info > "$work/out.txt" 2>&1
# The voyage starts after frame 3100; its stretches, then the whole run.
grep -E "Desktop: frame times of frames (3[1-9][0-9]{2}|[4-9][0-9]{3}|1[0-9]{4}|2[0-2][0-9]{3})-" "$work/rivertow.log" | sed 's/.*Desktop: //'
grep "Desktop: frame times of the run" "$work/out.txt" | sed 's/.*Desktop: //'
