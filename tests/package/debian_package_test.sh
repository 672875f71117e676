#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it with lintian, desktop-file-validate
# and appstreamcli, unpacks it into an empty folder and plays one headless race with the
# unpacked executable from another working folder, with no source tree to fall back on.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack:cmake dpkg-deb:dpkg lintian:lintian desktop-file-validate:desktop-file-utils \
    appstreamcli:appstream dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install ${tool#*:} (./dev setup does)"
done

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb")"

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }

root=$work/root
mkdir "$root"
dpkg-deb -x "$deb" "$root"
for path in usr/games/vorn usr/share/games/vorn/scenes/InitScene.json usr/share/man/man6/vorn.6.gz \
    usr/share/icons/hicolor/48x48/apps/vorn.png usr/share/icons/hicolor/256x256/apps/vorn.png \
    usr/share/doc/vorn/copyright; do
  [ -e "$root/$path" ] || fail "the package holds no /$path"
done
desktop=$(ls "$root"/usr/share/applications/*.desktop)
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
grep -qx 'Exec=vorn' "$desktop" || fail "the desktop entry does not start vorn"
# A desktop ties a window to its entry by the entry's name: the window's class and app id.
grep -qx "StartupWMClass=$(basename "$desktop" .desktop)" "$desktop" \
  || fail "StartupWMClass is not the entry's own name, $(basename "$desktop" .desktop)"
dpkg-deb -f "$deb" Recommends | grep -q libdecor-0-plugin \
  || fail "no libdecor plugin recommended: under Wayland the window would have no title bar"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "no dependency on the shared libraries it links"

vorn=$root/usr/games/vorn
version=$(dpkg-deb -f "$deb" Version)
[ "$("$vorn" --version)" = "vorn $version" ] || fail "--version says '$("$vorn" --version)', the package $version"

# A player's home of its own, and a working folder that is neither the build nor the source tree.
export HOME=$work/home XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
before=$(cd "$root" && find . -type f -exec sha256sum {} + | sort)
"$vorn" --headless --autoplay --races 1 --seed 3 --frames 20000 >"$work/race.log" 2>&1 \
  || { cat "$work/race.log"; fail "the unpacked game did not play its race"; }
cat "$work/race.log"
grep -qE '^race 1: level [0-9]+, (won by|lost: ).*, reward [0-9]+ coins, [0-9.]+ s$' "$work/race.log" \
  || fail "no line tells how the race went"
grep -q '^races: 1,' "$work/race.log" || fail "no race was decided"
[ -f "$XDG_DATA_HOME/vorn/prefs.sqlite" ] || fail "the save is not in \$XDG_DATA_HOME/vorn"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A "$work/elsewhere")"
after=$(cd "$root" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "the game wrote beside its installed files"

# The unpacked copy loads its own assets: with its start scene gone it must fail, not fall
# back to the source tree the build came from, which still has it.
mv "$root/usr/share/games/vorn/scenes/InitScene.json" "$work/"
set +e
"$vorn" --headless --autoplay --races 1 >"$work/broken.log" 2>&1
code=$?
set -e
[ "$code" = 3 ] || { cat "$work/broken.log"; fail "exit $code with a missing start scene, expected 3"; }
echo "package ok"
