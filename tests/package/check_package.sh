#!/usr/bin/env bash
# The Debian package: scripts/package.sh builds it, its desktop entry, AppStream entry and
# man page pass their checks, lintian finds no error or warning in it, and the game
# unpacked from it (dpkg-deb -x) into a temporary root starts there with its own assets.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "package test: $*" >&2; exit 1; }

deb=$(scripts/package.sh)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
id=io.github.zentaro.Zentaro
for file in usr/games/zentaro usr/share/zentaro/scenes/main.json usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/man/man6/zentaro.6.gz usr/share/doc/zentaro/copyright; do
  [ -f "$root/$file" ] || fail "the package has no /$file"
done

desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream entry"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/zentaro.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page renders with warnings: $warnings"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsqlite3-0 libsdl2-2.0-0 libsdl2-ttf-2.0-0; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib (from the linked libraries): $depends"
done
lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2) || fail "lintian found errors or warnings"

game="$root/usr/games/zentaro"
version=$(dpkg-deb -f "$deb" Version)
out=$(env -u ZENTARO_ASSETS "$game" --version 2>&1) || fail "--version failed: $out"
[ "$out" = "zentaro $version" ] || fail "--version printed: $out"
out=$(printf 'wait 4\nfield pMoney\n' | env -u ZENTARO_ASSETS "$game" --headless --memory-store 2>&1) ||
  fail "the headless game failed: $out"
[ "$out" = '{"field":"pMoney","value":300}' ] || fail "the headless game printed: $out"
# the assets it used are the unpacked ones: without them it stops and names where it looked
mv "$root/usr/share/zentaro" "$root/usr/share/zentaro-elsewhere"
if out=$(echo "wait 4" | env -u ZENTARO_ASSETS "$game" --headless --memory-store 2>&1); then
  fail "the game started without its assets"
fi
grep -qF "$root/usr/share/zentaro/scenes/" <<<"$out" || fail "the game looked elsewhere: $out"
echo "package test: $(basename "$deb") passed"
