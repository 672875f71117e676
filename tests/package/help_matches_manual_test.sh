#!/usr/bin/env bash
# Every flag --help lists has its entry in the manual page, and the page lists no other.
set -euo pipefail
vorn=$1 manual=$2

help_flags=$("$vorn" --help | grep -oE '^ +(-h,)?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort -u)
# Option entries are the lines that open with .B/.BI/.BR and a flag, after .TP.
manual_flags=$(grep -A1 '^\.TP' "$manual" | grep -E '^\.B[IR]? +\\-' | sed 's/\\-/-/g' \
  | grep -oE -- '--[a-z-]+' | sort -u)

if [ "$help_flags" != "$manual_flags" ]; then
  echo "--help and $(basename "$manual") list different flags:"
  diff <(echo "$help_flags") <(echo "$manual_flags") | sed 's/^</  only in --help:/; s/^>/  only in the manual:/' \
    | grep only || true
  exit 1
fi
echo "help and manual agree on $(echo "$help_flags" | wc -l) flags"
