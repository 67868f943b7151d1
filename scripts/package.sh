#!/usr/bin/env bash
# Builds the game's Debian package, build/package/zentaro_VERSION_ARCH.deb, and prints its
# path (the only line on standard output; the build's own output goes to standard error).
# Installs the Debian packages it needs when any is missing, as scripts/deps.sh does.
# Install it with: sudo apt-get install ./build/package/zentaro_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package >&2
# Debian's build flags, hardening included: fortified functions, read-only relocations
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build --preset package >&2
rm -f build/package/zentaro_*.deb
(cd build/package && cpack -G DEB >&2)
ls "$PWD"/build/package/zentaro_*.deb
