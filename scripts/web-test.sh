#!/usr/bin/env bash
# The browser test: the test build of the page (build/web-test) in a headless Chromium,
# compared with the desktop's drawing (build/test/zentaro, from scripts/test.sh).
# Installs Emscripten, Chromium, its driver and Selenium when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web --web-tests
scripts/web.sh --build --test-hook
[ -x build/test/zentaro ] || cmake --build --preset test --target zentaro
# Debian's python, which has Selenium and PIL, whatever python3 comes first on PATH
/usr/bin/python3 tests/web/web_test.py build/web-test build/test/zentaro
