#!/usr/bin/env bash
# An install under a prefix of its own works from anywhere: `cmake --install` into a temporary
# prefix, then the installed program is played in tmux from another folder. It finds the help
# text installed beside it (a copy told apart from the source tree's), never the source tree's
# (which a program outside its build tree does not read), and with none installed says "Aide
# introuvable" and goes on. The installed tree, read-only, is the same after the games.
#   install_prefix_test.sh BUILD_DIR INSTALLED_GAME_TESTS SOURCE_DIR CONFIGURED_DATADIR BINDIR
#                          DATADIR MANDIR    (the last three relative to the prefix)
set -euo pipefail
build=$1 tests=$2 source_dir=$3 configured=$4 bindir=$5 datadir=$6 mandir=$7
prefix="$(mktemp -d /tmp/nebulox-prefix.XXXXXX)"
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  chmod -R u+w "$prefix"
  rm -rf "$prefix"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
data="$prefix/$datadir" program="$prefix/$bindir/nebulox"
for f in "$bindir/nebulox" "$datadir/Nebulox.doc" "$mandir/man6/nebulox.6" "$mandir/fr/man6/nebulox.6"; do
  [ -f "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
cmp "$source_dir/data/Nebulox.doc" "$data/Nebulox.doc"
# The installed copy told apart from every other.
printf '   Aide installée sous %s\r\n\r\nrien de plus\r\n' "$prefix" >"$data/Nebulox.doc"

# The desktop entry's own command, run as the menu runs it, on a private X server: the game opens
# its window in a folder of its own and writes its settings there, not where it was started.
entry="$prefix/share/applications/org.nebulox.nebulox.desktop"
if [ ! -f "$entry" ]; then
  echo "note: no desktop entry in this build (no window)"
elif ! command -v Xvfb >/dev/null || [ ! -f /usr/share/unifont/unifont.hex ]; then
  echo "note: no Xvfb or no unifont: the desktop entry is not started"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$prefix/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$prefix/display" ] && break; sleep 0.05; done
  mkdir -p "$prefix/started-from" "$prefix/home"
  command=$(sed -n 's/^Exec=//p' "$entry")
  # Leaks inside the system libraries SDL loads are not ours to find here.
  (cd "$prefix/started-from" && DISPLAY=":$(head -n1 "$prefix/display")" PATH="$prefix/$bindir:$PATH" \
    HOME="$prefix/home" ASAN_OPTIONS=detect_leaks=0 exec $command) >"$prefix/window.log" 2>&1 &
  game=$!
  ini="$prefix/home/.local/share/nebulox/Nebulox.ini"
  for _ in $(seq 200); do [ -s "$ini" ] && break; sleep 0.05; done
  kill $game 2>/dev/null || true
  wait $game || true
  [ -s "$ini" ] || { cat "$prefix/window.log"; echo "FAIL: '$command' wrote no $ini"; exit 1; }
  [ ! -e "$prefix/started-from/Nebulox.ini" ] || { echo "FAIL: '$command' wrote where it was started"; exit 1; }
  kill $xvfb
  xvfb=
  rm -rf "$prefix/started-from" "$prefix/home" "$prefix/display" "$prefix/window.log"
  echo "'$command' plays in ~/.local/share/nebulox"
fi

listing() { find "$prefix" -printf '%p %s %T@ %m\n' | sort; }
chmod -R a-w "$prefix"
before="$(listing)"
NEBULOX_BINARY="$program" NEBULOX_HELP="$data/Nebulox.doc" "$tests"
[ "$(listing)" = "$before" ] || { echo "FAIL: the games changed the installed tree"; exit 1; }

if [ -e "$configured/Nebulox.doc" ]; then
  echo "note: $configured/Nebulox.doc exists on this machine; the game without help is not tried"
  exit 0
fi
chmod u+w "$data"
rm "$data/Nebulox.doc"
chmod a-w "$data"
NEBULOX_BINARY="$program" NEBULOX_HELP=none "$tests" --gtest_filter='*WithoutAHelpText*'
