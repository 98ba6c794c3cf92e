#!/usr/bin/env bash
# The program itself in a window on a private X server: `nebulox --window` loads its window
# front-end from the module (and SDL with it), shows the briefing, takes the player's answers and
# ends with exit code 0 when the player quits. Skipped (77) when Xvfb, xdotool, xwd, python3 or
# unifont is missing.
set -u
program=$(realpath "$1")
[ -r /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../window/xvfb_session.sh" xwd python3

# Leaks inside the system libraries SDL loads (D-Bus) are not ours to find here.
(cd "$dir" && exec env NEBULOX_SEED=3 PATH="$dir" HOME="$dir" LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 \
  "$program" --window) >"$dir/out" 2>"$dir/err" &
pid=$!
wait_for_window

grep -q '/nebulox-window\.so$' "/proc/$pid/maps" || fail "the window front-end is not the module's"
grep -q '/libSDL2' "/proc/$pid/maps" || fail "SDL is not loaded"

# Waits until the window shows at least that many colours.
shows_colours() {
  for _ in $(seq 40); do
    xwd -id "$wid" -silent >"$dir/window.xwd" || fail "xwd failed"
    python3 - "$dir/window.xwd" "$1" <<'EOF' && return 0
import array, struct, sys
d = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", d[:100])
size, height, bpp, stride, ncolors = h[0], h[5], h[11], h[12], h[19]
assert bpp == 32, bpp
pixels = array.array("I", d[size + 12 * ncolors:size + 12 * ncolors + stride * height])
sys.exit(0 if len({p & 0xFFFFFF for p in pixels}) >= int(sys.argv[2]) else 1)
EOF
    sleep 0.25
  done
  fail "the window never showed $1 colours"
}
shows_colours 2  # the briefing's text on black
# Ten Kipicks, five bases, then Escape and "o": the quit question is asked from the play screen
# only, so the program ends on these keys once they have all reached the game.
xdotool type --delay 40 "10"
xdotool key Return
sleep 0.5
xdotool type --delay 40 "5"
xdotool key Return
sleep 1
xdotool key Escape
sleep 0.5
xdotool type "o"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"
[ ! -s "$dir/err" ] || fail "the program wrote on standard error"
echo "program window test passed"
