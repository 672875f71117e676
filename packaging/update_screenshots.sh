#!/usr/bin/env bash
# Replaces packaging/screenshots with pictures of the game itself under Xvfb: the start page, a
# race, the win and the lose page, and the shop (taken by its window test), in a portrait and a
# landscape window (run after the look of the game changed; the metadata names their size); and
# in themes/, a race on three levels of different themes in both windows. The novice pilot plays, as it both wins
# and loses; a windowed race runs on real frame times, so a seed does not fix the outcome and
# runs go on with the next seed until one of each was seen.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=packaging/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shape, X screen, window: the screen is taller than the window by the title bar's allowance,
# so the window takes exactly the metadata's size.
shoot() {
    local shape=$1 screen=$2 window=$3 suffix=$4 seed=14 run
    for attempt in 1 2 3 4 5; do
        run=$work/$shape-$attempt
        flock /tmp/vorn-xvfb.lock xvfb-run -a -s "-screen 0 ${screen}x24" "$build"/app/vorn \
            --autoplay=novice --races 2 --seed $seed --screenshots "$run" --data-dir "$run-data" \
            >"$run.log" 2>&1 || { cat "$run.log"; echo "the $shape run with seed $seed failed" >&2; exit 1; }
        sed -n "s/^race /$shape, seed $seed: race /p" "$run.log"
        for page in start race win lose; do
            [[ -f $run/$page.png && ! -f $work/$shape/$page.png ]] || continue
            mkdir -p "$work/$shape"
            cp "$run/$page.png" "$work/$shape/$page.png"
        done
        [[ -f $work/$shape/win.png && -f $work/$shape/lose.png ]] && break
        seed=$((seed + 1))
    done
    for page in start race win lose; do
        local picture=$work/$shape/$page.png
        [[ -f $picture ]] || { echo "no $page page in $attempt $shape runs" >&2; exit 1; }
        file "$picture" | grep -q "${window/x/ x }," || { echo "$page.png is not ${window}: $(file "$picture")" >&2; exit 1; }
        cp "$picture" "$work/$page$suffix.png"
    done
}

# A race on the saved level `index` (0 = Level1), eight seconds in: level, X screen, window, file.
shoot_level() {
    local index=$1 screen=$2 window=$3 name=$4 run=$work/level-$1-$3
    mkdir -p "$run-data"
    python3 - "$run-data/prefs.sqlite" "$index" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT INTO prefs(key, kind, value) VALUES ('Level', 0, ?)", (int(sys.argv[2]),))
db.execute("PRAGMA user_version = 1")
db.commit()
PY
    flock /tmp/vorn-xvfb.lock xvfb-run -a -s "-screen 0 ${screen}x24" "$build"/app/vorn --autoplay --seed 3 \
        --frames 3000 --races 1 --screenshots "$run" --data-dir "$run-data" >"$run.log" 2>&1 || true
    [[ -f $run/race.png ]] || { cat "$run.log"; echo "no race picture of level index $index" >&2; exit 1; }
    file "$run/race.png" | grep -q "${window/x/ x }," || { echo "$name is not ${window}" >&2; exit 1; }
    mkdir -p "$work/themes"
    cp "$run/race.png" "$work/themes/$name"
}

# `update_screenshots.sh BUILD themes` takes the themes' pictures alone.
if [[ ${2:-} != themes ]]; then
    shoot portrait 720x1328 720x1280 ""
    shoot landscape 1280x768 1280x720 -landscape
    flock /tmp/vorn-xvfb.lock xvfb-run -a -s "-screen 0 1920x1400x24" "$build"/tests/window/vorn_shop_window_tests \
        >"$work/shop.log" 2>&1 || { cat "$work/shop.log"; echo "the shop's window test failed" >&2; exit 1; }
    cp "$build"/screenshots/shop/portrait.png "$work/shop.png"
    cp "$build"/screenshots/shop/landscape.png "$work/shop-landscape.png"
    rm -f "$out"/*.png  # pictures of an older set go too, once the new one is whole
    cp "$work"/*.png "$out"/
    file "$out"/*.png
fi
for level in "0 Level1-Meadow" "2 Level3-Dusk" "3 Level4-Frost"; do
    read -r index name <<<"$level"
    shoot_level "$index" 720x1328 720x1280 "$name.png"
    shoot_level "$index" 1280x768 1280x720 "$name-landscape.png"
done
rm -f "$out"/themes/*.png
mkdir -p "$out/themes"
cp "$work"/themes/*.png "$out"/themes/
file "$out"/themes/*.png
