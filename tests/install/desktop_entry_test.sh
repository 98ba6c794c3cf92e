#!/usr/bin/env bash
# The desktop entry's own command, run as the menu runs it on a private X server: the game opens
# its window, in a folder of its own, and writes its settings there, not where it was started.
# Ends with 77 (skipped) when Xvfb, xdotool or the window's font is missing.
#   desktop_entry_test.sh DESKTOP_FILE PROGRAM_FOLDER
set -u
entry=$1 programs=$2
[ -f /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: skipped"; exit 77; }
set --  # the session takes its arguments as tools to look for: none beyond its own
. "$(dirname "$0")/../platform/window/xvfb_session.sh"

command=$(sed -n 's/^Exec=//p' "$entry")
mkdir -p "$dir/started-from" "$dir/home"
# Leaks inside the system libraries SDL loads are not ours to find here.
(cd "$dir/started-from" && PATH="$programs:$PATH" HOME="$dir/home" XDG_DATA_HOME= \
  ASAN_OPTIONS=detect_leaks=0 exec $command) >"$dir/out" 2>"$dir/err" &
pid=$!
wait_for_window
ini="$dir/home/.local/share/nebulox/Nebulox.ini"
for _ in $(seq 200); do [ -s "$ini" ] && break; sleep 0.05; done
[ -s "$ini" ] || fail "'$command' wrote no $ini"
[ ! -e "$dir/started-from/Nebulox.ini" ] || fail "'$command' wrote Nebulox.ini where it was started"
echo "'$command' opens its window and plays in ~/.local/share/nebulox"
