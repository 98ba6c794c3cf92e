#!/usr/bin/env bash
# An install under a prefix of its own works from anywhere: `cmake --install` into a temporary
# prefix, then the installed program is played in tmux from another folder. It finds the help
# text installed beside it (a copy told apart from the source tree's), never the source tree's
# (which a program outside its build tree does not read), and with none installed says "Aide
# introuvable" and goes on. The desktop entry's command opens the window, playing in a folder of
# its own. The installed tree, read-only, is the same after the games.
#   install_prefix_test.sh BUILD_DIR INSTALLED_GAME_TESTS SOURCE_DIR CONFIGURED_DATADIR BINDIR
#                          DATADIR MANDIR    (the last three relative to the prefix)
set -euo pipefail
build=$1 tests=$2 source_dir=$3 configured=$4 bindir=$5 datadir=$6 mandir=$7
prefix="$(mktemp -d /tmp/nebulox-prefix.XXXXXX)"
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
data="$prefix/$datadir" program="$prefix/$bindir/nebulox"
for f in "$bindir/nebulox" "$datadir/Nebulox.doc" "$datadir/Nebulox.en.doc" "$mandir/man6/nebulox.6" "$mandir/fr/man6/nebulox.6"; do
  [ -f "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
cmp "$source_dir/data/Nebulox.doc" "$data/Nebulox.doc"
cmp "$source_dir/data/Nebulox.en.doc" "$data/Nebulox.en.doc"
# The installed copy told apart from every other.
printf '   Aide installée sous %s\r\n\r\nrien de plus\r\n' "$prefix" >"$data/Nebulox.doc"

listing() { find "$prefix" -printf '%p %s %T@ %m\n' | sort; }
chmod -R a-w "$prefix"
before="$(listing)"
# The desktop entry, started as the menu starts it.
entry="$prefix/share/applications/org.nebulox.nebulox.desktop"
if [ -f "$entry" ]; then
  code=0
  bash "$(dirname "$0")/desktop_entry_test.sh" "$entry" "$prefix/$bindir" || code=$?
  [ $code -eq 0 ] || [ $code -eq 77 ] || exit 1
else
  echo "note: no desktop entry in this build (no window)"
fi

NEBULOX_BINARY="$program" NEBULOX_HELP="$data/Nebulox.doc" "$tests"
[ "$(listing)" = "$before" ] || { echo "FAIL: the games changed the installed tree"; exit 1; }

if [ -e "$configured/Nebulox.doc" ]; then
  echo "note: $configured/Nebulox.doc exists on this machine; the game without help is not tried"
  exit 0
fi
chmod u+w "$data"
rm -f "$data/Nebulox.doc"
chmod a-w "$data"
NEBULOX_BINARY="$program" NEBULOX_HELP=none "$tests" --gtest_filter='*WithoutAHelpText*'
