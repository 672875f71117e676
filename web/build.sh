#!/usr/bin/env bash
# The browser build: web/build.sh SITE_DIR builds the game for WebAssembly (its libraries once,
# into a cache keyed by their versions) and lays out the site in SITE_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:?usage: web/build.sh SITE_DIR}
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten runs its tools with Debian's node modules
cache=${VORN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorn-web}
deps=$(bash web/deps.sh "$cache")
jobs=${VORN_JOBS:-$(nproc)}

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF \
  -DVORN_WEB_DEPS="$deps" >/dev/null
cmake --build build-web -j "$jobs" --target vorn vorn_node

# The page leaves out the level check at its start: its levels are the ones packed here, checked
# here by the same wasm code under node.
scratch=$(mktemp -d)
if ! node --no-experimental-fetch build-web/app/vorn_node.js --validate-levels --data-dir "$scratch" >/dev/null; then
  rm -rf "$scratch"
  echo "web: the levels packed into the page have the problems above" >&2
  exit 1
fi
rm -rf "$scratch"

# The icons come from the sprite tool of the desktop build.
cmake --build build -j "$jobs" --target vorn_spritegen >/dev/null
icons=$(mktemp -d)
build/tools/spritegen/vorn_spritegen --icons "$icons" >/dev/null

rm -rf "$site"
mkdir -p "$site/icons"
cp build-web/app/vorn.js build-web/app/vorn.wasm build-web/app/vorn.data "$site/"
cp build-web/app/vorn.html "$site/index.html"
cp web/manifest.webmanifest "$site/"
for size in 256 512; do cp "$icons/${size}x${size}/apps/vorn.png" "$site/icons/vorn-$size.png"; done
rm -rf "$icons"
# The worker's cache is named after the files it keeps, so a new build is a new cache.
version=$(cd "$site" && cat index.html vorn.js vorn.wasm vorn.data | sha256sum | cut -c1-16)
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|\"./\",$files|" web/sw.js >"$site/sw.js"
echo "web: site in $site ($(du -sh "$site" | cut -f1), $(cd "$site" && cat vorn.wasm vorn.js vorn.data index.html | gzip -9 | wc -c) bytes gzipped)" >&2
