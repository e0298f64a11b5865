#!/usr/bin/env bash
# The layering check: passes on the repository, and on a small tree reports exactly the
# includes that break the direction (and none of the allowed ones).
set -uo pipefail
repo=$1
fixture=$repo/tests/fixtures/layers
status=0

if ! "$repo/scripts/check-layers" "$repo" >/dev/null; then
  echo "FAIL: the repository's own includes break the direction"
  status=1
fi

out=$("$repo/scripts/check-layers" "$fixture" 2>&1)
rc=$?
if [ "$rc" -ne 1 ]; then
  echo "FAIL: exit code $rc on the bad tree, expected 1"
  status=1
fi
expected=(
  'src/core/Store.h:2: "core" may not include "cargo"'
  'src/platform/Engine.cpp:1: <SDL.h> belongs to the desktop backend'
  'src/platform/Engine.cpp:5: the engine layer includes the game area "core"'
  'src/ui/Window.cpp:1: <sqlite3.h> belongs to the engine layer'
  'src/ui/Window.cpp:4: "ui" may not include "services"'
)
for e in "${expected[@]}"; do
  grep -qF "$e" <<<"$out" || { echo "FAIL: missing report: $e"; status=1; }
done
reports=$(grep -c '^src/' <<<"$out")
if [ "$reports" -ne ${#expected[@]} ]; then
  echo "FAIL: $reports reports, expected ${#expected[@]}:"
  echo "$out"
  status=1
fi
exit $status
