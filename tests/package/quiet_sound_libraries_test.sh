#!/usr/bin/env bash
# The console shows the game's own lines: a run that opens real sound on a machine with no
# sound card keeps ALSA's and OpenAL Soft's complaints out, and --verbose lets them through.
set -euo pipefail
vorn=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
noise='^ALSA lib |\(EE\)'
# An offscreen window counts as a display, so the game opens its sound as a player's would.
run() { env -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa "$vorn" --frames 5 --data-dir "$data" "$@" 2>&1; }

quiet=$(run)
if grep -qE "$noise" <<<"$quiet"; then
  echo "FAIL: the sound libraries' noise reached the console:"
  grep -E "$noise" <<<"$quiet"
  exit 1
fi
verbose=$(run --verbose)
if ! grep -qE "$noise" <<<"$verbose"; then
  echo "this machine's sound libraries print nothing at start-up; only the quiet run was checked"
fi
echo "quiet ok"
