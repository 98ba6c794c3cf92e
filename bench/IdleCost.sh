#!/usr/bin/env bash
# Idle cost: the real game driven to each point where it waits for the player, then the CPU time
# it uses while it waits there (utime + stime from /proc/<pid>/stat, and the nanosecond run time
# from /proc/<pid>/schedstat).
#   bench/IdleCost.sh PATH-TO-NEBULOX [SECONDS]
#       the terminal front-end, in a tmux pane driven with send-keys
#   bench/IdleCost.sh --window PATH-TO-NEBULOX_BENCH_WINDOW [SECONDS]
#       the window front-end on the display in DISPLAY, driven with xdotool; the game's screen
#       is read from the text the benchmark's program writes at each wait
# SECONDS (default 10) is the time measured at each point.
set -euo pipefail
window=false
if [ "${1:-}" = "--window" ]; then
  window=true
  shift
fi
bin="$(realpath "$1")"
secs="${2:-10}"
dir="$(mktemp -d)"
sock="nebulox-idle-$$"
hz="$(getconf CLK_TCK)"
pid=""

tm() { tmux -L "$sock" -f /dev/null "$@"; }
stop_game() {
  if $window; then
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  else
    tm kill-server 2>/dev/null || true
    # A new session started while the old server is still going away would die with it.
    for _ in $(seq 40); do tm list-sessions >/dev/null 2>&1 || break; sleep 0.05; done
  fi
  pid=""
  return 0
}
cleanup() { stop_game; rm -rf "$dir"; }
trap cleanup EXIT

# The program afresh, seeded, in the scratch folder (where it keeps Nebulox.ini).
start() {
  stop_game
  if $window; then
    rm -f "$dir/screen.txt"
    (cd "$dir" && exec env NEBULOX_SEED="$1" PATH="$dir" HOME="$dir" LANG=C.UTF-8 "$bin" play --screen "$dir/screen.txt") \
      >/dev/null &
    pid=$!
    local wid=""
    for _ in $(seq 100); do
      wid="$(xdotool search --onlyvisible --name '^Nebulox$' 2>/dev/null | head -n1 || true)"
      [ -n "$wid" ] && break
      sleep 0.05
    done
    [ -n "$wid" ] || { echo "no window appeared" >&2; exit 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    return
  fi
  tm new-session -d -x 80 -y 25 "cd '$dir' && exec env NEBULOX_SEED=$1 PATH='$dir' HOME='$dir' LANG=C.UTF-8 '$bin'"
  tm set -g status off >/dev/null
  for _ in $(seq 100); do
    pid="$(tm display-message -p -t 0 '#{pane_pid}' 2>/dev/null || true)"
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] && break
    sleep 0.05
  done
}
# Keys by tmux's names; the window's are X's.
keys() {
  for k in "$@"; do
    if $window; then
      case "$k" in Enter) k=Return ;; Space) k=space ;; esac
      xdotool key "$k"
    else
      tm send-keys -t 0 "$k"
    fi
    sleep 0.15
  done
}
line() {
  if $window; then xdotool type --delay 20 "$1"; else tm send-keys -t 0 -l "$1"; fi
  sleep 0.1
  keys Enter
}
screen_text() {
  if $window; then cat "$dir/screen.txt" 2>/dev/null || true; else tm capture-pane -p -t 0; fi
}
# Waits until the screen shows the text (40-column rows read with a blank after each glyph).
wait_for() {
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "never saw '$1'; the screen shows:" >&2
  screen_text >&2
  exit 1
}
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
runns() { awk '{print $1}' "/proc/$pid/schedstat"; }
measure() {
  sleep 1  # whatever answered the last key is over
  local t0 n0 t1 n1
  t0="$(ticks)"; n0="$(runns)"
  sleep "$secs"
  t1="$(ticks)"; n1="$(runns)"
  awk -v name="$1" -v t="$((t1 - t0))" -v n="$((n1 - n0))" -v hz="$hz" -v s="$secs" -v bound="$2" \
    'BEGIN { printf "%-28s %6d %10.3f %8.3f %8.3f   %s\n", name, t, n / 1e6, 100 * t / hz / s, 100 * n / 1e9 / s, (100 * n / 1e9 / s < bound ? "ok" : "OVER " bound) }'
}

# A first start leaves the default Nebulox.ini; the mission is cut to a few months there, so a
# short rest ends it.
start 3
wait_for "Alors ?"
sed -i 's/^FinGame=[0-9]*/FinGame=35244/' "$dir/Nebulox.ini"

echo "idle cost over ${secs} s        ticks  cpu ms    % tick  % exact   bound"
start 3
wait_for "Alors ?"
measure "briefing question" 0.5
line 1
line 1
wait_for "C o n f i g"
measure "prompt, menu mode" 0.5
keys Down
wait_for "M o t e u r"
measure "menu, column open" 0.5
keys Up Left Down Down Enter
wait_for "N o u v e l l e"
line 50
wait_for "P a r   C l a v i e r"
measure "chooser" 0.5
keys Down Enter Enter
wait_for "C o m m a n d e   ?"
measure "prompt, typed mode" 0.5
line 13
wait_for "Aide du Commandant"
measure "help viewer" 2
peak="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
keys Escape
wait_for "C o m m a n d e   ?"
line 18
wait_for "A p p u y e r"
measure "Atomic Bomb arrow wait" 0.5
keys Home  # not an arrow, and it types nothing: no drop
line 11
wait_for "v r a i m e n t"
measure "quit question" 0.5
keys n
line 2
wait_for "C o m b i e n"
line 5
wait_for "Echec Cuisant"
measure "end screen, defeat" 0.5
keys Space
wait_for "Voulez-vous rejouer"
measure "play-again question" 0.5
keys n
sleep 0.5

# A second run where the one Kipick sits in the start quadrant and a laser shot ends it.
sed -i 's/^MaxKipickEnergy=[0-9]*/MaxKipickEnergy=1/; s/^MaxKipickBouclier=[0-9]*/MaxKipickBouclier=1/' "$dir/Nebulox.ini"
start 237
wait_for "Alors ?"
line 1
line 1
wait_for "C o m m a n d e   ?"
line 4
wait_for "i n t e n s i t y"
line 1000
wait_for "Bienvenue Amiral"
measure "end screen, victory" 0.5
echo "peak memory (VmHWM) after the help viewer: ${peak} kB"
