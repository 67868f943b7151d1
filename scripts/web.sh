#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, Emscripten) into build/web and serves it
# on 127.0.0.1, printing the address. Installs what is missing on Debian; the libraries
# are built from Debian's source packages once, into a cache outside the clone.
#   scripts/web.sh [--port N]   build and serve (default port 8080; 0 picks a free one)
#   scripts/web.sh --build      only build
#   --test-hook                 a test build in build/web-test (the console's commands for
#                               the page's scripts); the browser tests use it
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1 port=${ZENTARO_WEB_PORT:-8080} dir=build/web hook=OFF
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port=$2; shift ;;
    --test-hook) dir=build/web-test hook=ON ;;
    *) echo "usage: scripts/web.sh [--build] [--port N] [--test-hook]" >&2; exit 2 ;;
  esac
  shift
done
scripts/deps.sh --web
prefix=$(scripts/web-deps.sh)
# Emscripten's JavaScript optimiser needs acorn, which Debian keeps in its own node folder
export EMSDK_PYTHON=/usr/bin/python3  # Debian's python, not one earlier on PATH
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
# configured anew when the libraries' prefix changed (new versions, a new recipe)
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/deps-prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$dir"
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTARO_TESTS=OFF -DZENTARO_BENCH=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DZENTARO_WEB_TEST_HOOK=$hook >/dev/null
  echo "$prefix" >"$dir/deps-prefix"
fi
cmake --build "$dir" --target zentaro -j "${ZENTARO_WEB_JOBS:-4}"
[ "$serve" = 1 ] || exit 0
exec python3 scripts/web-serve.py --port "$port" "$dir"
