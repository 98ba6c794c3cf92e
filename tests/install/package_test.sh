#!/usr/bin/env bash
# The Debian packages as a user meets them. scripts/package builds nebulox and nebulox-window
# (lintian finds no error and no warning in either). Both installed with dpkg -i: the game
# answers --version, its manual pages are found, it plays from a folder under /tmp in tmux up to
# the briefing and its help viewer, its desktop entry opens the window, nothing the packages
# installed is written to; dpkg -r removes both and nothing of them is left. Then nebulox alone,
# as a player of the terminal game installs it: its dependencies name no SDL and the program loads
# none, the game plays, --window says in one line that the window is not installed and ends with
# 2, no desktop entry is there; dpkg -r removes it and nothing is left. Whatever happens, what
# this test installed is removed again; a nebulox package that someone else installed is left
# alone and the test does not run.
#   package_test.sh SOURCE_DIR INSTALLED_GAME_TESTS
set -uo pipefail
source_dir=$1 tests=$2
packages=(nebulox nebulox-window)
skip() { echo "SKIP: $*"; exit 77; }
installed() {
  local status
  status="$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)"
  [ -n "$status" ] && [ "$status" != not-installed ]
}

[ "$(id -u)" -eq 0 ] || skip "installing a package into the machine needs root"
for package in "${packages[@]}"; do
  ! installed "$package" ||
    skip "the package $package is already on this machine: it is not ours to replace"
done
for tool in dpkg-buildpackage dh lintian man mandoc tmux; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
arch="$(dpkg --print-architecture)" multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
out="$(mktemp -d /tmp/nebulox-deb.XXXXXX)"
ours=0
cleanup() {
  if [ $ours -eq 1 ]; then
    echo "removing the packages this test installed"
    dpkg --purge "${packages[@]}" >/dev/null || echo "FAIL: dpkg --purge ${packages[*]} did not succeed"
  fi
  rm -rf "$out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP  # the clean-up runs for these too
fail() { echo "FAIL: $*"; exit 1; }

echo "building ${packages[*]} $version"
start=$SECONDS
"$source_dir/scripts/package" "$out/debs" >"$out/package.log" 2>&1 || {
  tail -n 60 "$out/package.log"
  fail "scripts/package failed"
}
echo "built and checked by lintian in $((SECONDS - start)) s"
game_deb="$out/debs/nebulox_${version}_${arch}.deb"
window_deb="$out/debs/nebulox-window_${version}_${arch}.deb"
for deb in "$game_deb" "$window_deb"; do [ -f "$deb" ] || fail "no ${deb##*/} made"; done

# Installs the given .debs; manual pages are installed even where dpkg is set to leave
# documentation out.
install_debs() {
  ours=1
  dpkg --path-include='/usr/share/man/*' -i "$@" || fail "dpkg -i ${*##*/}"
}
# Removes the given packages with dpkg -r; none of their files may be left.
remove_packages() {
  local files=() package f left=0
  for package; do mapfile -t -O ${#files[@]} files < <(dpkg -L "$package"); done
  dpkg -r "$@" || fail "dpkg -r $*"
  for package; do ! installed "$package" || fail "after dpkg -r, $package is still installed"; done
  ours=0
  for f in "${files[@]}"; do
    [ -e "$f" ] || continue
    # A folder that other packages use too stays; anything else is left over.
    if [ -d "$f" ] && dpkg-query -S "$f" >/dev/null 2>&1; then continue; fi
    if [ -d "$f" ] && [ -n "$(ls -A "$f")" ]; then continue; fi
    echo "left behind: $f"
    left=1
  done
  [ $left -eq 0 ] || fail "dpkg -r $* left files behind"
  hash -r
  ! command -v nebulox >/dev/null || fail "nebulox is still on PATH: $(command -v nebulox)"
}
field() { dpkg -s "$1" | sed -n "s/^$2: //p"; }
# A game is installed in /usr/games, on every user's PATH.
export PATH="$PATH:/usr/games"
help=/usr/share/games/nebulox/Nebulox.doc
entry=/usr/share/applications/org.nebulox.nebulox.desktop

echo "== nebulox and nebulox-window"
install_debs "$game_deb" "$window_deb"
[ "$(command -v nebulox)" = /usr/games/nebulox ] || fail "nebulox is not /usr/games/nebulox"
[ "$(cd /tmp && nebulox --version)" = "nebulox ${version%-*}" ] || fail "nebulox --version: $(nebulox --version)"
[ "$(man -w nebulox)" = /usr/share/man/man6/nebulox.6.gz ] || fail "man -w nebulox: $(man -w nebulox 2>&1)"
[ "$(man -L fr -w nebulox)" = /usr/share/man/fr/man6/nebulox.6.gz ] ||
  fail "man -L fr -w nebulox: $(man -L fr -w nebulox 2>&1)"
[ -f "${help%.doc}.en.doc" ] || fail "the English help text is not installed beside $help"
# The package's pages name the package the window comes with: they are linted as installed.
for page in /usr/share/man/man6/nebulox.6.gz /usr/share/man/fr/man6/nebulox.6.gz; do
  lint="$(mandoc -T lint -W style "$page" 2>&1)" && [ -z "$lint" ] || fail "mandoc -T lint $page: $lint"
  zgrep -q '^\.BR nebulox\\-window \.$' "$page" || fail "$page does not name the package nebulox-window"
done
# The window goes with this very build of the game, and wants its font.
window_depends="$(field nebulox-window Depends)"
grep -qF "nebulox (= $version)" <<<"$window_depends" || fail "nebulox-window depends on: $window_depends"
grep -q 'libsdl2' <<<"$window_depends" || fail "nebulox-window does not depend on SDL2: $window_depends"
[ "$(field nebulox-window Recommends)" = unifont ] || fail "nebulox-window recommends: $(field nebulox-window Recommends)"
[ "$(field nebulox Suggests)" = nebulox-window ] || fail "nebulox suggests: $(field nebulox Suggests)"
# What starts the window comes with it: the module, the menu entry and the AppStream data that
# names that entry.
for f in "/usr/lib/$multiarch/nebulox/nebulox-window.so" "$entry" /usr/share/metainfo/org.nebulox.nebulox.metainfo.xml; do
  owner="$(dpkg-query -S "$f" 2>&1)"
  [ "${owner%%:*}" = nebulox-window ] || fail "$f: $owner"
done

(cd /tmp && NEBULOX_BINARY=nebulox NEBULOX_HELP=$help "$tests") || fail "the installed game"
code=0
bash "$(dirname "$0")/desktop_entry_test.sh" "$entry" /usr/games || code=$?
[ $code -eq 0 ] || [ $code -eq 77 ] || fail "the desktop entry"
changed="$(dpkg --verify "${packages[@]}")"
[ -z "$changed" ] || fail "the games changed installed files: $changed"
remove_packages nebulox-window nebulox
echo "installed both, played in the terminal and the window, removed both; nothing left"

echo "== nebulox alone"
install_debs "$game_deb"
depends="$(field nebulox Depends)"
grep -q 'libncursesw' <<<"$depends" || fail "nebulox does not depend on ncurses: $depends"
! grep -Eqi 'sdl|nebulox-window' <<<"$depends" || fail "nebulox depends on the window: $depends"
sdl="$(ldd /usr/games/nebulox | grep -Ei 'libSDL|libX11')"
[ -z "$sdl" ] || fail "/usr/games/nebulox links the window's libraries: $sdl"
[ ! -e "$entry" ] || fail "$entry is there without nebulox-window"
(cd /tmp && NEBULOX_BINARY=nebulox NEBULOX_HELP=$help "$tests" --gtest_filter='*PlaysFromAnotherFolder*') ||
  fail "the game in the terminal, without its window"
code=0
(cd /tmp && nebulox --window --lang en </dev/null >"$out/window.out" 2>"$out/window.err") || code=$?
[ $code -eq 2 ] || fail "nebulox --window without its module ended with $code: $(cat "$out/window.err")"
[ ! -s "$out/window.out" ] || fail "nebulox --window wrote: $(cat "$out/window.out")"
said="nebulox: the window front-end is not installed (nebulox-window.so is in none of /usr/games,"
said+=" /usr/lib/$multiarch/nebulox; it comes with the package nebulox-window); play without --window"
[ "$(cat "$out/window.err")" = "$said" ] || fail "nebulox --window said: $(cat "$out/window.err")"
remove_packages nebulox
echo "installed nebulox alone: it needs no SDL, plays in the terminal, --window names its package; removed, nothing left"
