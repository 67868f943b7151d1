#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing (--tests: and the tests,
# --package: and the Debian package, --web: the browser build, --web-tests: its test).
# As root it runs apt-get; otherwise it prints the exact apt-get line and stops.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev libxext-dev
  libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)
for flag in "$@"; do
  case "$flag" in
    # the quality gates: the fuzzer needs clang and its runtime (and, for the SQLite it builds
    # from Debian's source, dpkg-dev, tcl and make), the window tests a virtual X server, the
    # package test the validators of its desktop entry, AppStream entry and package
    --tests) packages+=(clang libclang-rt-14-dev tcl make xvfb xauth dpkg-dev file desktop-file-utils appstream lintian) ;;
    # the Debian package: Debian's build flags and the dependencies of the game's libraries
    --package) packages+=(dpkg-dev file) ;;
    # the README's screenshots (scripts/screenshots.sh) are quantised to stay small
    --docs) packages+=(pngquant) ;;
    # the browser build: Emscripten, and what builds its libraries from Debian's sources
    --web) packages+=(emscripten node-acorn dpkg-dev tcl make gcc xz-utils python3) ;;
    # the browser test: a headless Chromium driven by Selenium
    --web-tests) packages+=(chromium chromium-driver python3-selenium python3-pil) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
