#!/bin/sh
# Prints every scene's widget tree as the loader builds it, one widget a line, for a
# diff between two versions of assets/scenes/ (see tests/platform/SceneDataTest.cpp).
# Usage: scripts/scene-dump.sh [OUT]   (default: standard output; builds the test preset)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/dev/stdout}
cmake --build --preset test -j3 --target zentaro_tests >/dev/null
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
ZENTARO_SCENE_DUMP="$tmp" "$root/build/test/tests/zentaro_tests" \
  --gtest_filter='SceneData.EveryScenesWidgetTreeIsTheOneOfTheDigest' >/dev/null || true
cat "$tmp" > "$out"
