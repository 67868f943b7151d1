#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, freetype, SDL2_ttf, SDL2_image,
# SDL2_mixer, SQLite) from Debian's source packages with Emscripten, once, into a cache
# outside the clone keyed by the source versions, the compiler and this script. Prints
# the install prefix on standard output; everything else goes to standard error.
# Emscripten's own ports download their sources, which this machine cannot do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${ZENTARO_WEB_JOBS:-4}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/zentaro-web
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)

say() { echo "web-deps: $*" >&2; }

# Debian's source index for the same archive the binary packages come from.
ensure_source_index() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return; fi
  if [ "$(id -u)" -ne 0 ]; then
    say "Debian's source index is missing: add a deb-src entry for your archive and run apt-get update"
    exit 1
  fi
  local list=/etc/apt/sources.list.d/zentaro-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/zentaro-web-src.list
  fi
  say "added Debian's source index; apt-get update"
  apt-get update -qq >&2
}

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

ensure_source_index
key_text="$(emcc --version | head -n 1) $(sha256sum "$0" | cut -c1-16)"
for s in "${sources[@]}"; do key_text+=" $s=$(source_version "$s")"; done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix="$cache_root/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the browser's libraries into $prefix (once)"
mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage="$work/prefix"
mkdir -p "$stage"
cd "$work"
# apt-get source unpacks and applies Debian's patches
apt-get source -qq "${sources[@]}" >"$work/source.log" 2>&1 || { cat "$work/source.log" >&2; exit 1; }
srcdir() { find "$work" -maxdepth 1 -type d -name "$1" | head -n 1; }

cmake_lib() {  # NAME SOURCE-DIR [CMAKE OPTIONS...]
  local name=$1 src=$2
  shift 2
  say "$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(srcdir 'freetype-2*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(srcdir 'libsdl2-ttf-2*')" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image "$(srcdir 'libsdl2-image-2*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2_mixer "$(srcdir 'libsdl2-mixer-2*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF

# SQLite: its amalgamation is generated from the source tree by its own tools (host
# compiler and tclsh), then compiled once with Emscripten. The page copies the whole
# save folder after every save, so the write-ahead log is folded back early and stays
# a few pages long.
say sqlite3
sqlite_src=$(srcdir 'sqlite3-3*')
(cd "$sqlite_src" && ./configure --disable-tcl >"$work/sqlite.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) ||
  { tail -n 40 "$work/sqlite.log" >&2; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 \
  -c "$sqlite_src/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$stage/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite_src/sqlite3.h" "$stage/include/"
mkdir -p "$stage/lib/pkgconfig"
cat >"$stage/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine (Emscripten)
Version: $(cat "$sqlite_src/VERSION")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF

# pkg-config files for the satellite libraries (their static CMake builds write none)
for lib in SDL2_ttf:freetype2 SDL2_image: SDL2_mixer:; do
  name=${lib%%:*}
  cat >"$stage/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name (Emscripten)
Version: 2
Requires: sdl2 ${lib#*:}
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
PC
done

# nlohmann-json is header-only: the build machine's copy serves as it is
mkdir -p "$stage/share/cmake"
cp -r /usr/include/nlohmann "$stage/include/"
cp -r /usr/share/cmake/nlohmann_json "$stage/share/cmake/"

# the .pc files name the final prefix, not the stage
grep -rlI "$stage" "$stage" 2>/dev/null | xargs -r sed -i "s|$stage|$prefix|g"
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
# libraries of older versions or recipes are not used again
find "$cache_root" -mindepth 1 -maxdepth 1 -name 'deps-*' ! -name "deps-$key" -exec rm -rf {} +
say "done"
echo "$prefix"
