#!/usr/bin/env bash
# Every option `nebulox --help` lists is an item of the OPTIONS section of each manual page, and
# every option item of a page is one the program takes.
#   manual_options_test.sh NEBULOX MAN_PAGE...
set -uo pipefail
nebulox=$1
shift
failed=0

help=$("$nebulox" --help) || { echo "FAIL: $nebulox --help exited with $?"; exit 1; }
mapfile -t listed < <(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
[ "${#listed[@]}" -gt 0 ] || { echo "FAIL: $nebulox --help names no option"; exit 1; }

for page in "$@"; do
  # The words of the item lines (the line after .TP or .TQ) of the OPTIONS section.
  mapfile -t documented < <(
    awk '/^\.SH/ { inside = ($2 == "OPTIONS") ; next }
         inside && item { print }
         { item = inside && ($1 == ".TP" || $1 == ".TQ") }' "$page" |
      sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
  for option in "${listed[@]}"; do
    printf '%s\n' "${documented[@]}" | grep -qx -- "$option" ||
      { echo "FAIL: $page: $option of --help is not among the options"; failed=1; }
  done
  for option in "${documented[@]}"; do
    printf '%s\n' "${listed[@]}" | grep -qx -- "$option" ||
      { echo "FAIL: $page: $option is documented but not in --help"; failed=1; }
  done
done
exit $failed
