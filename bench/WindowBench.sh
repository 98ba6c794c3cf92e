#!/usr/bin/env bash
# The window front-end's figures on a display of its own (Xvfb, 1920 x 1200, no graphics card):
# start to the briefing drawn and peak memory, then the idle cost at every waiting point.
#   bench/WindowBench.sh PATH-TO-NEBULOX_BENCH_WINDOW [SECONDS] [RUNS]
# SECONDS (default 10): the wait measured at each idle point; RUNS (default 20): start-ups.
# Ends with 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
bin="$(realpath "$1")"
secs="${2:-10}"
runs="${3:-20}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
xpid=""
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dir/display")"
unset SDL_VIDEODRIVER
# Leaks inside the system libraries SDL loads are not what is measured here.
export ASAN_OPTIONS=detect_leaks=0

"$bin" startup --runs "$runs"
"$here/IdleCost.sh" --window "$bin" "$secs"
