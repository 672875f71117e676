#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build from Debian's own source packages into
# static wasm libraries, once per set of versions: web/deps.sh <cache-root> prints the prefix.
# Nothing is downloaded but Debian source packages, through a deb-src entry that lives only
# while they are fetched (emscripten's ports would fetch from elsewhere and fail here).
set -euo pipefail
root=${1:?usage: web/deps.sh CACHE_ROOT}
here=$(cd "$(dirname "$0")" && pwd)

# Source package → the binary package whose candidate version names it.
declare -A SOURCES=([libsdl2]=libsdl2-dev [bullet]=libbullet-dev [recastnavigation]=librecast-dev
  [sqlite3]=libsqlite3-dev [libstb]=libstb-dev [libmd]=libmd-dev
  [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev [fribidi]=libfribidi-dev)

# A binary rebuild (+bN) keeps its source's version.
version_of() { apt-cache show --no-all-versions "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}' | sed 's/+b[0-9]*$//'; }

key_text=$(
  emcc --version 2>/dev/null | head -n1
  sha256sum "$here/deps.sh" | cut -d' ' -f1
  for s in $(printf '%s\n' "${!SOURCES[@]}" | sort); do echo "$s=$(version_of "${SOURCES[$s]}")"; done
)
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix=$root/deps-$key
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work=${VORN_WEB_WORK:-$root/work-$key}
if [ -z "${VORN_WEB_STEP:-}" ]; then
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$work/build" "$work/logs" "$prefix/lib" "$prefix/include"
  echo "$key_text" >"$work/versions.txt"
fi

fetch_sources() {
  local list=/etc/apt/sources.list.d/vorn-web-debsrc.sources uri sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  # The machine's own Debian archive, for source packages: copied from apt's own entry.
  uri=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | grep -i debian |
    head -n1 | awk '{print $2}')
  if [ -z "$uri" ]; then
    uri=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n1 | awk '{print $2}')
  fi
  [ -n "$uri" ] || { echo "web/deps.sh: no Debian archive entry found in apt's sources" >&2; exit 1; }
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" | $sudo tee "$list" >/dev/null
  trap "$sudo rm -f '$list'; $sudo apt-get update -q >/dev/null 2>&1 || true" EXIT
  $sudo apt-get update -q >/dev/null
  local wanted=()
  for s in "${!SOURCES[@]}"; do wanted+=("$s=$(version_of "${SOURCES[$s]}")"); done
  if ! (cd "$work/src" && apt-get source --download-only "${wanted[@]}" >"$work/logs/fetch.log" 2>&1); then
    echo "web/deps.sh: fetching Debian sources failed:" >&2
    grep '^E:' "$work/logs/fetch.log" >&2 || tail -n 5 "$work/logs/fetch.log" >&2
    exit 1
  fi
  $sudo rm -f "$list"; $sudo apt-get update -q >/dev/null 2>&1 || true
  trap - EXIT
  for d in "$work/src"/*.dsc; do (cd "$work/src" && dpkg-source -x --no-check "$d" >/dev/null 2>&1); done
}

src() { ls -d "$work/src/$1"-*/ | head -n1; }
JOBS=${VORN_JOBS:-$(nproc)}
CM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")

sdl2() {
  # SDL's own emscripten backend; no threads in the browser build.
  emcmake cmake -S "$(src libsdl2)" -B "$work/build/sdl2" "${CM[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  emmake make -C "$work/build/sdl2" -j"$JOBS" install
}
bullet() {
  emcmake cmake -S "$(src bullet)" -B "$work/build/bullet" "${CM[@]}" -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF \
    -DCMAKE_CXX_FLAGS="-Wno-deprecated-copy"
  emmake make -C "$work/build/bullet" -j"$JOBS" install
}
recast() {
  emcmake cmake -S "$(src recastnavigation)" -B "$work/build/recast" "${CM[@]}" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  emmake make -C "$work/build/recast" -j"$JOBS" install
}
sqlite() {
  local s b=$work/build/sqlite
  s=$(src sqlite3)
  mkdir -p "$b"
  if [ -f "$s/sqlite3.c" ]; then cp "$s/sqlite3.c" "$s/sqlite3.h" "$b/"
  else (cd "$b" && "$s/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null); fi
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
}
stb() {
  local s
  s=$(src libstb)
  mkdir -p "$prefix/include/stb" "$work/build/stb"
  cp "$s"/*.h "$prefix/include/stb/"
  cp "$s/stb_vorbis.c" "$prefix/include/stb/stb_vorbis.h"  # the name Debian installs it under
  # Debian's libstb.so holds the implementations; here they are one object of our own.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_TRUETYPE_IMPLEMENTATION\n#include "stb_image.h"\n#include "stb_image_write.h"\n#include "stb_truetype.h"\n' \
    >"$work/build/stb/stb.c"
  emcc -O2 -I"$prefix/include/stb" -c "$work/build/stb/stb.c" -o "$work/build/stb/stb.o"
  emcc -O2 -c "$s/stb_vorbis.c" -o "$work/build/stb/stb_vorbis.o"
  emar rcs "$prefix/lib/libstb.a" "$work/build/stb/stb.o" "$work/build/stb/stb_vorbis.o"
}
md() {
  local s
  s=$(src libmd)
  (cd "$s" && emconfigure ./configure --host=wasm32 --disable-shared --enable-static && emmake make -C src libmd.la)
  cp "$s/src/.libs/libmd.a" "$prefix/lib/"
  cp "$s/include/md5.h" "$prefix/include/"
}

freetype() {
  emcmake cmake -S "$(src freetype)" -B "$work/build/freetype" "${CM[@]}" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  emmake make -C "$work/build/freetype" -j"$JOBS" install
}
harfbuzz() {
  emcmake cmake -S "$(src harfbuzz)" -B "$work/build/harfbuzz" "${CM[@]}" -DHB_HAVE_FREETYPE=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF
  emmake make -C "$work/build/harfbuzz" -j"$JOBS" install
}
fribidi() {
  local s
  s=$(src fribidi)
  (cd "$s" && emconfigure ./configure --host=wasm32 --disable-shared --enable-static --disable-docs \
    --prefix="$prefix" && emmake make -C lib -j"$JOBS" && emmake make -C lib install)
  cp "$s/fribidi.pc" "$prefix/lib/pkgconfig/" 2>/dev/null || true
}

if [ -n "${VORN_WEB_STEP:-}" ]; then
  "$VORN_WEB_STEP"
  exit 0
fi

echo "web: building the browser build's libraries once, into $prefix" >&2
fetch_sources
for lib in sdl2 bullet recast sqlite stb md freetype harfbuzz fribidi; do
  start=$SECONDS
  # A process of its own, so that a failing step stops it (errexit is off inside an if).
  if ! VORN_WEB_STEP=$lib VORN_WEB_WORK=$work bash "$0" "$root" >"$work/logs/$lib.log" 2>&1; then
    echo "web/deps.sh: building $lib failed; see $work/logs/$lib.log" >&2
    tail -n 20 "$work/logs/$lib.log" >&2
    exit 1
  fi
  echo "web: $lib built in $((SECONDS - start)) s" >&2
done
# Header-only libraries come from the machine's own packages.
for d in nlohmann glm fmt spdlog CLI; do cp -r "/usr/include/$d" "$prefix/include/"; done
cp "$work/versions.txt" "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
