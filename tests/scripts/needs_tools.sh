#!/usr/bin/env bash
# Runs a test only where the tools it needs are there; otherwise skips it (77) and says which is
# missing. A tool is a command on PATH, a file by its full path, or alternatives split by '|'.
#   needs_tools.sh TOOL... -- COMMAND [ARGUMENT...]
set -u
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  found=0
  IFS='|' read -r -a alternatives <<<"$1"
  for tool in "${alternatives[@]}"; do
    case "$tool" in
      /*) [ -e "$tool" ] && found=1 ;;
      *) command -v "$tool" >/dev/null && found=1 ;;
    esac
  done
  [ $found -eq 1 ] || { echo "SKIP: ${1//|/ or } is not installed"; exit 77; }
  shift
done
[ $# -gt 1 ] || { echo "usage: needs_tools.sh TOOL... -- COMMAND [ARGUMENT...]" >&2; exit 2; }
shift
exec "$@"
