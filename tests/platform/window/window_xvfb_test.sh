#!/usr/bin/env bash
# The window front-end on a private X server: keys typed with xdotool arrive as real presses,
# releases and characters, a prompt costs no CPU, the window shows the screen, and the program
# ends with exit code 0. Skipped (77) when Xvfb, xdotool, xmodmap, xwd or python3 is missing.
set -u
# xdotool types the test's "Zoé" only in a UTF-8 locale, whatever the caller's.
export LC_ALL=C.UTF-8
driver=$1
. "$(dirname "$0")/xvfb_session.sh" xmodmap xwd python3
# é on a key of its own (the one left of Z on European keyboards), as a French layout has it.
xmodmap -e "keycode 94 = eacute Eacute"

# A font of our own: every printable ASCII character and é, each a box around its code.
python3 - "$dir/font.hex" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    for cp in list(range(0x20, 0x7F)) + [0xE9]:
        rows = ["00", "FF"] + ["81", "%02X" % (cp | 0x81)] * 5 + ["FF"] + ["00"] * 3
        f.write("%04X:%s\n" % (cp, "".join(rows)))
EOF

# Leaks inside the system libraries SDL loads (D-Bus) are not ours to find here.
ASAN_OPTIONS=detect_leaks=0 "$driver" --font "$dir/font.hex" --shot "$dir/shot.png" >"$dir/out" 2>"$dir/err" &
pid=$!
for _ in $(seq 200); do grep -qx ready "$dir/out" && break; sleep 0.05; done
wait_for_window
# The font has 97 of the code page's 256 codes; the others come from the installed font, and
# the player is told.
grep -q "font.hex: has no glyph for 159 of the 256 characters of code page 437; they are drawn with the glyphs of /usr/share/" "$dir/err" ||
  fail "no word of the glyphs the font lacks"
sleep 0.3

# CPU time (ms) the driver uses in 2 s, to the nanosecond from the scheduler's own count.
cpu() { awk '{print $1}' "/proc/$pid/schedstat"; }
cpu_in_2s() {
  local before
  before=$(cpu)
  sleep 2
  echo $(( ($(cpu) - before) / 1000000 ))
}
# Waiting for a line, text and cursor blinking: it sleeps between the blinks and sends the
# blinking cells alone (a loop that spins would use 2000 ms; redrawing the whole window at each
# blink used 70 on this X server without a graphics card). The bound leaves room for the
# sanitizers' slower code.
sleep 1
used=$(cpu_in_2s)
echo "blinking prompt: $used ms of CPU in 2 s"
[ "$used" -le 20 ] || fail "the blinking prompt used $used ms of CPU in 2 s"

# The window shows the test screen, its yellow-on-blue title and the torpedo's green on red, as a
# 4:3 picture at (x, y) in the window, w pixels wide: nothing is drawn outside it.
shows_screen() {
  xwd -id "$wid" -silent >"$dir/window.xwd" || fail "xwd failed"
  python3 - "$dir/window.xwd" "$@" <<'EOF' || fail "the window does not show the screen ($*)"
import array, collections, struct, sys
x0, y0, w = (int(v) for v in sys.argv[2:5])
d = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", d[:100])
size, width, height, bpp, stride, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
assert bpp == 32, bpp
pixels = array.array("I", d[size + 12 * ncolors:size + 12 * ncolors + stride * height])
if (h[7] == 0) != (sys.byteorder == "little"):  # the file (0: least significant byte first) differs
    pixels.byteswap()
per_row = stride // 4
seen = collections.Counter()
xs, ys = [], []
for y in range(height):
    for x in range(width):
        p = pixels[y * per_row + x] & 0xFFFFFF
        seen[p] += 1
        if p:
            xs.append(x)
            ys.append(y)
for colour in (0xFFFF55, 0x0000AA, 0x00AA00, 0xAA0000):
    assert seen[colour] > 50, "colour %06X: %d pixels" % (colour, seen[colour])
# The title's blue runs across the whole width of the picture, on its first row.
assert (min(xs), max(xs), min(ys)) == (x0, x0 + w - 1, y0), (min(xs), max(xs), min(ys))
EOF
}
shows_screen 0 0 640
# In a window of another shape, the picture is letterboxed.
xdotool windowsize "$wid" 1000 700
sleep 0.5
shows_screen 180 110 640
# Where twice the size fits, twice the size.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 1280 1000
sleep 0.5
shows_screen 0 20 1280

xdotool type --delay 40 "Zoé"
xdotool key --delay 40 Return
for _ in $(seq 100); do grep -qx waiting "$dir/out" && break; sleep 0.05; done
grep -qx "line Zoé" "$dir/out" || fail "the typed line did not arrive"
# Waiting for a key with nothing blinking: no measurable CPU.
sleep 1
used=$(cpu_in_2s)
echo "waiting for a key: $used ms of CPU in 2 s"
[ "$used" -le 2 ] || fail "waiting for a key used $used ms of CPU in 2 s"
xdotool key --delay 80 space a Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"
# a pressed (30), a released (158), Escape pressed (1) and released (129), in that order.
[ "$(grep -E '^key (30|158|1|129)$' "$dir/out" | tr '\n' ' ')" = "key 30 key 158 key 1 key 129 " ] ||
  fail "wrong key events"
grep -qx bye "$dir/out" || fail "no bye"
[ "$(head -c 4 "$dir/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e47" ] || fail "no PNG written"
# SIGINT and SIGTERM end the window at once with 128 + the signal, as in the terminal; only a
# close of the window is the player leaving (exit code 0, through the program's close). A
# background job of a script starts with SIGINT ignored: the driver gets it back.
for sig in INT TERM; do
  env --default-signal=INT ASAN_OPTIONS=detect_leaks=0 "$driver" >"$dir/out" 2>"$dir/err" &
  pid=$!
  for _ in $(seq 200); do grep -qx ready "$dir/out" && break; sleep 0.05; done
  grep -qx ready "$dir/out" || fail "the driver did not start for SIG$sig"
  kill -s "$sig" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  wait "$pid"
  rc=$?
  pid=
  want=$((128 + $(kill -l "$sig")))
  [ "$rc" -eq "$want" ] || fail "SIG$sig ended the window with exit code $rc, not $want"
  ! grep -qx closed "$dir/out" || fail "SIG$sig went through the close of the window"
done
echo "window test passed"
