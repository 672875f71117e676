#!/usr/bin/env bash
# --help and the manual page agree: the same flags, each described in the manual as --help
# words it (the manual may go on after), and the same exit codes with the same meanings.
set -euo pipefail
vorn=$1 manual=$2
help=$("$vorn" --help)

# roff to plain words: font escapes and \- gone, one line per entry, trailing full stop dropped.
plain() { sed -e 's/\\f[BIR]//g' -e 's/\\-/-/g' -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/\.$//'; }

# "flag<TAB>description" from --help: CLI11 puts a description after column 30, or on the next
# line when the flag's own text is longer.
help_entries=$(echo "$help" | awk '
  /^Exit codes:/ { exit }
  /^  (-h,)?--/ { match($0, /--[a-z-]+/); flag = substr($0, RSTART, RLENGTH)
                  if (length($0) > 30 && substr($0, 29, 2) == "  ") { print flag "\t" substr($0, 31); flag = "" }
                  next }
  flag != "" && substr($0, 1, 30) ~ /^ +$/ && substr($0, 31, 1) != " " { sub(/^ +/, ""); print flag "\t" $0; flag = "" }' | sort)
# The same from the manual's OPTIONS: an entry is .TP, the flag line, then its text.
manual_entries() { # section
  awk -v section="$1" '
    /^\.SH/ { on = ($0 == ".SH " section); next }
    !on { next }
    /^\.TP/ { if (key != "") print key "\t" text; key = ""; text = ""; getline; key = $0; next }
    key != "" { text = text " " $0 }
    END { if (key != "") print key "\t" text }' "$manual"
}
manual_options=$(manual_entries OPTIONS | while IFS=$'\t' read -r key text; do
  flag=$(echo "$key" | sed 's/\\-/-/g' | grep -oE -- '--[a-z-]+' | tail -1)
  printf '%s\t%s\n' "$flag" "$(echo "$text" | plain)"
done | sort)

help_flags=$(echo "$help_entries" | cut -f1)
manual_flags=$(echo "$manual_options" | cut -f1)
status=0
if [ "$help_flags" != "$manual_flags" ]; then
  echo "--help and $(basename "$manual") list different flags:"
  diff <(echo "$help_flags") <(echo "$manual_flags") | sed 's/^</  only in --help:/; s/^>/  only in the manual:/' \
    | grep only || true
  status=1
fi

# Each --help text opens the manual's entry for the same flag or exit code.
compare() { # what, help entries, manual entries
  while IFS=$'\t' read -r key words; do
    words=$(echo "$words" | plain)
    page=$(echo "$3" | awk -F'\t' -v k="$key" '$1 == k { print $2 }')
    case "$page" in
      "$words"*) ;;
      *) echo "$1 $key: --help says '$words'"; echo "  the manual says '$page'"; status=1 ;;
    esac
  done <<<"$2"
}
compare flag "$help_entries" "$manual_options"

help_codes=$(echo "$help" | awk '/^Exit codes:/ { on = 1; next } on && /^ +[0-9]+ / {
  code = $1; sub(/^ +[0-9]+ +/, ""); print code "\t" $0 }')
manual_codes=$(manual_entries "EXIT STATUS" | while IFS=$'\t' read -r key text; do
  printf '%s\t%s\n' "$(echo "$key" | grep -oE '[0-9]+')" "$(echo "$text" | plain)"
done)
if [ "$(echo "$help_codes" | cut -f1)" != "$(echo "$manual_codes" | cut -f1)" ]; then
  echo "--help lists exit codes $(echo "$help_codes" | cut -f1 | tr '\n' ' ')but the manual $(echo "$manual_codes" | cut -f1 | tr '\n' ' ')"
  status=1
fi
compare "exit code" "$help_codes" "$manual_codes"

[ "$status" = 0 ] && echo "help and manual agree on $(echo "$help_flags" | wc -l) flags and $(echo "$help_codes" | wc -l) exit codes"
exit "$status"
