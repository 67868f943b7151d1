#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zentaro
exec build/release/zentaro "$@"
