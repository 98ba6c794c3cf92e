#!/usr/bin/env bash
# Started as the desktop's menu starts it (--window --desktop), the game shows why it cannot start
# or why it ended in a box on the display, besides standard error, which a menu hides: a font
# that cannot be read, and a Nebulox.ini that is a pipe. The box goes with Enter. Skipped (77)
# when Xvfb or xdotool is missing.
set -u
nebulox=$1
set --  # the session's own arguments: no tool beyond Xvfb and xdotool
. "$(dirname "$0")/xvfb_session.sh"

# The box's window in wid; SDL names it in UTF-8 alone, which xdotool's search by name misses.
wait_for_box() {
  wid=
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --classname '.*' 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Nebulox - erreur" ] && wid=$w
    done
    [ -n "$wid" ] && return
    kill -0 "$pid" 2>/dev/null || fail "the program ended without a box"
    sleep 0.05
  done
  fail "no box appeared"
}

# Runs the game from the menu with HOME in the scratch folder; waits for its box, closes it with
# Enter and checks the exit code and the reason on standard error.
from_menu() {
  local code=$1 reason=$2
  shift 2
  (cd "$dir" && exec env HOME="$dir/home" XDG_DATA_HOME= LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 \
    "$nebulox" --window --desktop "$@") >"$dir/out" 2>"$dir/err" &
  pid=$!
  wait_for_box
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" Return
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  wait "$pid"
  local rc=$?
  pid=
  [ "$rc" -eq "$code" ] || fail "$* ended with code $rc, not $code"
  grep -qF "$reason" "$dir/err" || fail "$*: standard error does not say '$reason'"
}

mkdir -p "$dir/home"
from_menu 2 "nebulox: font: $dir/missing.psf: No such file or directory" --font missing.psf
[ -e /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: the rest skipped"; exit 0; }
mkdir -p "$dir/home/.local/share/nebulox"
mkfifo "$dir/home/.local/share/nebulox/Nebulox.ini"
from_menu 1 "I/O error on Nebulox.ini: Invalid argument"
echo "from the menu, the reasons show in a box"
