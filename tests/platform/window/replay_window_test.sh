#!/usr/bin/env bash
# A recording watched in the window: the window's title shows the replay's position and speed,
# Space pauses it, q stops it with exit code 0, and the replay leaves the folder as it was.
# Skipped (77) when Xvfb, xdotool or the unifont font is missing.
set -u
nebulox=$1
recording=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -e /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
xpid=
gpid=
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program errors:"; cat "$dir/err" 2>/dev/null
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$dir/display")"
unset SDL_VIDEODRIVER

mkdir "$dir/play"
cp "$recording" "$dir/play/game.rec"
before=$(cd "$dir/play" && ls -lA --time-style=full-iso && md5sum ./*)
# Leaks inside the system libraries SDL loads (D-Bus) are not ours to find here.
(cd "$dir/play" && exec env ASAN_OPTIONS=detect_leaks=0 PATH="$dir/play" "$nebulox" --replay game.rec --window) \
  2>"$dir/err" &
gpid=$!
title() { xdotool getwindowname "$wid" 2>/dev/null; }
wid=
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^Nebulox' 2>/dev/null | head -n1)
  [ -n "$wid" ] && title | grep -q "Relecture" && break
  sleep 0.05
done
[ -n "$wid" ] || fail "no window appeared"
title | grep -q "^Nebulox - Relecture 00:0[0-9] / 00:0[0-9]  x1  Espace pause  <-/-> vitesse  q quitter$" ||
  fail "the title is '$(title)'"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key space
for _ in $(seq 100); do title | grep -q "en pause" && break; sleep 0.05; done
title | grep -q "en pause" || fail "Space did not pause: the title is '$(title)'"
xdotool key q
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.05; done
wait "$gpid"
code=$?
gpid=
[ "$code" -eq 0 ] || fail "the replay ended with code $code"
after=$(cd "$dir/play" && ls -lA --time-style=full-iso && md5sum ./*)
[ "$before" = "$after" ] || fail "the replay changed the folder: $(diff <(echo "$before") <(echo "$after"))"
echo "the replay in the window: title, pause and q as they should be"
