#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test: unit tests, the end-to-end console scripts, the game in a headless browser and the
# quality gates (short forms).
# ZENTARO_LONG_TESTS=1 runs the long forms of the gates.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
cmake --preset test
cmake --build --preset test
if [ "${ZENTARO_LONG_TESTS:-0}" = "1" ]; then
  ctest --preset test --timeout 7200
else
  ctest --preset test
fi
# the Debian package, built, checked and started from where it was unpacked
tests/package/check_package.sh
# the game in a headless Chromium, saving in the browser
scripts/web-test.sh
scripts/fuzz.sh
