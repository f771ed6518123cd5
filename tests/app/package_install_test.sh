#!/usr/bin/env bash
# The Debian package as a player gets it: packed from this build tree, clean under lintian,
# its desktop entry and metainfo valid, unpacked into a scratch root, and the installed game started from
# the desktop entry's command plays a headless demo game with the assets it installed.
# Usage: package_install_test.sh <build dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/pack" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=("$scratch"/pack/tamrix_*.deb)
[ -f "${deb[0]}" ] || { echo "no package built"; cat "$scratch/cpack.log"; exit 1; }

depends="$(dpkg-deb -f "${deb[0]}" Depends)"
echo "Depends: $depends"
grep -q "fonts-dejavu-core" <<<"$depends" || { echo "the package must depend on the font"; exit 1; }
grep -q "libsdl2-mixer-2.0-0" <<<"$depends" || { echo "the package must depend on SDL_mixer (loaded at run time)"; exit 1; }
grep -q "libcurl4" <<<"$depends" || { echo "the package must depend on libcurl (loaded at run time)"; exit 1; }

# Debian's own checks, at the level of warnings: a clean package has none.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "${deb[0]}" >"$scratch/lintian.log" 2>&1 \
    || { echo "lintian:"; cat "$scratch/lintian.log"; exit 1; }
else
  echo "lintian not installed (scripts/install-deps installs it)"; exit 1
fi

root="$scratch/root"
dpkg -x "${deb[0]}" "$root"
id=io.github.tamrix.Tamrix
for f in usr/games/tamrix usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/icons/hicolor/256x256/apps/$id.png usr/share/tamrix/Tetrimos/Dot1.json \
         usr/share/doc/tamrix/copyright usr/share/doc/tamrix/changelog.gz usr/share/man/man6/tamrix.6.gz; do
  [ -e "$root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null

# The desktop entry's command, found on the scratch PATH, with no hint where the assets are.
exec_cmd="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")"
mkdir -p "$scratch/data"
out="$(cd "$scratch" && env -u TAMRIX_ASSETS_DIR PATH="$root/usr/games:$PATH" TAMRIX_DATA_DIR="$scratch/data" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $exec_cmd --headless --demo --seed 15 --size 72x128 2>"$scratch/err")" \
  || { echo "the installed game failed"; cat "$scratch/err"; exit 1; }
grep -Eq '^score [0-9]+ lines [0-9]+ moves [0-9]+$' <<<"$out" || { echo "no demo summary: $out"; cat "$scratch/err"; exit 1; }
if grep -q "resource not found" "$scratch/err"; then echo "the installed game missed assets:"; cat "$scratch/err"; exit 1; fi
echo "installed game: $out"
