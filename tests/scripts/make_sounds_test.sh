#!/usr/bin/env bash
# The clip scripts merge into the clip list: each keeps the entries it does not make and the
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

# script | one of its own clips | that clip's file | a clip it must leave alone
cases="make_sounds.py click click.ogg engine_made_elsewhere
make_ship_sounds.py turbo turbo.ogg click"

while read -r script own own_file other; do
  dir="$work/$script"
  mkdir -p "$dir/a" "$dir/b" "$dir/bad"
  cat >"$dir/a/audio.json" <<'JSON'
{
  "clips": {
    "engine_made_elsewhere": {"file": "engine.wav", "volume": 0.5},
    "click": {"file": "old_click.ogg", "volume": 0.8},
    "turbo": {"file": "turbo.wav", "volume": 0.6}
  },
  "mixers": {"Master": {"volume": 0}}
}
JSON
  cp "$dir/a/audio.json" "$dir/b/audio.json"
  # A file left by an earlier run of the old format.
  : >"$dir/a/turbo.wav"
  python3 "$repo/scripts/$script" "$dir/a" >/dev/null || { echo "FAIL: $script failed"; status=1; continue; }
  python3 "$repo/scripts/$script" "$dir/b" >/dev/null

  python3 - "$dir/a/audio.json" "$script" "$own" "$own_file" "$other" <<'PY' || status=1
import json, sys
path, script, own, own_file, other = sys.argv[1:]
before = {
    "engine_made_elsewhere": {"file": "engine.wav", "volume": 0.5},
    "click": {"file": "old_click.ogg", "volume": 0.8},
    "turbo": {"file": "turbo.wav", "volume": 0.6},
}
index = json.load(open(path))
clips = index["clips"]
problems = []
if clips.get(other) != before[other]:
    problems.append("an entry it does not make (%s) was changed or dropped: %r" % (other, clips.get(other)))
if clips.get(own) != dict(before[own], file=own_file):
    problems.append("its own entry lost a designer setting or kept the old file: %r" % clips.get(own))
if index.get("mixers") != {"Master": {"volume": 0}}:
    problems.append("the mixers were dropped")
for p in problems:
    print("FAIL: %s: %s" % (script, p))
sys.exit(1 if problems else 0)
PY

  for id in $(python3 -c 'import json,sys; print(" ".join(json.load(open(sys.argv[1]))["clips"]))' "$dir/a/audio.json"); do
    f=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["clips"][sys.argv[2]]["file"])' "$dir/a/audio.json" "$id")
    case "$f" in *.ogg) ;; *) continue ;; esac
    [ "$f" = old_click.ogg ] && continue
    [ -s "$dir/a/$f" ] || { echo "FAIL: $script lists $f but did not write it"; status=1; }
  done
  for f in "$dir"/a/*.ogg; do
    cmp -s "$f" "$dir/b/$(basename "$f")" || { echo "FAIL: $script: $(basename "$f") differs between two runs"; status=1; }
  done

  printf '{"clips": {"x": ' >"$dir/bad/audio.json"
  cp "$dir/bad/audio.json" "$dir/bad/before.json"
  if python3 "$repo/scripts/$script" "$dir/bad" >/dev/null 2>&1; then
    echo "FAIL: $script accepted an unreadable clip list"
    status=1
  fi
  cmp -s "$dir/bad/audio.json" "$dir/bad/before.json" || { echo "FAIL: $script overwrote an unreadable clip list"; status=1; }
done <<<"$cases"

# The ship script replaces its old WAV files rather than leaving them beside the new ones.
[ -e "$work/make_ship_sounds.py/a/turbo.wav" ] && { echo "FAIL: make_ship_sounds.py left turbo.wav behind"; status=1; }

[ "$status" -eq 0 ] && echo "make_sounds: ok"
exit $status
