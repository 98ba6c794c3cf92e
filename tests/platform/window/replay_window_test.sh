#!/usr/bin/env bash
# A recording watched in the window: the window's title shows the replay's position and speed,
# Space pauses it, q stops it with exit code 0, and the replay leaves the folder as it was.
# Skipped (77) when Xvfb, xdotool or the unifont font is missing.
set -u
nebulox=$1
recording=$2
. "$(dirname "$0")/xvfb_session.sh" xdotool
[ -e /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: skipped"; exit 77; }

mkdir "$dir/play"
cp "$recording" "$dir/play/game.rec"
listing() { (cd "$dir/play" && ls -lA --time-style=full-iso && md5sum ./*); }
before=$(listing)
# Leaks inside the system libraries SDL loads (D-Bus) are not ours to find here.
(cd "$dir/play" && exec env ASAN_OPTIONS=detect_leaks=0 PATH="$dir/play" "$nebulox" --replay game.rec --window) \
  >"$dir/out" 2>"$dir/err" &
pid=$!
title() { xdotool getwindowname "$wid" 2>/dev/null; }
# The window's name says "Relecture" from its first wait on.
wait_for_window '^Nebulox - Relecture'
title | grep -q "^Nebulox - Relecture 00:0[0-9] / 00:0[0-9]  x1  Espace pause  <-/-> vitesse  q quitter$" ||
  fail "the title is '$(title)'"
xdotool key space
for _ in $(seq 100); do title | grep -q "en pause" && break; sleep 0.05; done
title | grep -q "en pause" || fail "Space did not pause: the title is '$(title)'"
xdotool key q
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "the replay ended with code $code"
after=$(listing)
[ "$before" = "$after" ] || fail "the replay changed the folder: $(diff <(echo "$before") <(echo "$after"))"
echo "the replay in the window: title, pause and q as they should be"
