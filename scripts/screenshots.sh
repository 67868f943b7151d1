#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots/: each console tour there
# (docs/screenshots/*.zt, its options on a "# args:" line) drives the real game, drawn by
# the window's renderer; the pictures are then quantised so they stay small.
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
"$root/scripts/deps.sh" --docs
if [ ! -x "$build/zentaro" ]; then
  cmake --preset release -S "$root" >/dev/null
  cmake --build --preset release -j4 >/dev/null
fi
cd "$root"
for tour in docs/screenshots/*.zt; do
  args="$(sed -n 's/^# args: //p' "$tour" | head -n 1)"
  eval "set -- $args"
  out="$(SDL_VIDEODRIVER=offscreen "$build/zentaro" --headless --memory-store "$@" --script "$tour")"
  if grep -q '"error"' <<<"$out"; then
    echo "$tour: $out" >&2
    exit 1
  fi
  for png in $(sed -n 's/^screenshot \(docs\/screenshots\/[^ ]*\.png\).*/\1/p' "$tour"); do
    pngquant --force --skip-if-larger --quality 70-95 --output "$png" -- "$png" || true
  done
done
ls -l docs/screenshots/*.png
