# What the window tests share, sourced with the tools they need beyond Xvfb and xdotool (a missing
# one skips the test: 77): a scratch folder ($dir), a private X server on DISPLAY, fail() with
# the program's output and errors ($dir/out, $dir/err), and the wait for the program's window.
# The server, the folder and the program ($pid, once the test starts it) end with the script.
for tool in Xvfb xdotool "$@"; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
dir=$(mktemp -d)
xpid=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$dir/out" 2>/dev/null
  echo "--- program errors:"; cat "$dir/err" 2>/dev/null
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$dir/display")"
unset SDL_VIDEODRIVER

# The program's window, focused, in wid; fails when the program ends or 10 s pass without one.
wait_for_window() {
  wid=
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name '^Nebulox$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended without a window"
    sleep 0.05
  done
  [ -n "$wid" ] || fail "no window appeared"
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}
