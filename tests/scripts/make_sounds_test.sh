#!/usr/bin/env bash
# The clip script merges into the clip list: it keeps the entries it does not make and the
# settings a designer gave its own, writes the same files on every run, and leaves a list it
# cannot read untouched.
set -uo pipefail
repo=$1
if ! command -v oggenc >/dev/null; then
  echo "SKIP: oggenc (vorbis-tools) is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mkdir -p "$work/a" "$work/b" "$work/bad"
cat >"$work/a/audio.json" <<'JSON'
{
  "clips": {
    "engine_made_elsewhere": {"file": "engine.wav", "volume": 0.5},
    "click": {"file": "old_click.ogg", "volume": 0.8}
  },
  "mixers": {"Master": {"volume": 0}}
}
JSON
cp "$work/a/audio.json" "$work/b/audio.json"
python3 "$repo/scripts/make_sounds.py" "$work/a" || { echo "FAIL: the script failed"; exit 1; }
python3 "$repo/scripts/make_sounds.py" "$work/b" >/dev/null

python3 - "$work/a/audio.json" <<'PY' || status=1
import json, sys
index = json.load(open(sys.argv[1]))
clips = index["clips"]
problems = []
if clips.get("engine_made_elsewhere") != {"file": "engine.wav", "volume": 0.5}:
    problems.append("an entry the script does not make was changed or dropped")
if clips.get("click") != {"file": "click.ogg", "volume": 0.8}:
    problems.append("its own entry lost a designer setting or kept the old file: %r" % clips.get("click"))
if "menu_music" not in clips or "fanfare" not in clips:
    problems.append("its clips are not listed")
if index.get("mixers") != {"Master": {"volume": 0}}:
    problems.append("the mixers were dropped")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

for f in "$work"/a/*.ogg; do
  cmp -s "$f" "$work/b/$(basename "$f")" || { echo "FAIL: $(basename "$f") differs between two runs"; status=1; }
done

printf '{"clips": {"x": ' >"$work/bad/audio.json"
cp "$work/bad/audio.json" "$work/bad/before.json"
if python3 "$repo/scripts/make_sounds.py" "$work/bad" 2>/dev/null; then
  echo "FAIL: an unreadable clip list was accepted"
  status=1
fi
cmp -s "$work/bad/audio.json" "$work/bad/before.json" || { echo "FAIL: an unreadable clip list was overwritten"; status=1; }

[ "$status" -eq 0 ] && echo "make_sounds: ok"
exit $status
