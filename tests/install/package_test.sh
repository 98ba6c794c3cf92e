#!/usr/bin/env bash
# The Debian package as a user meets it: scripts/package builds it (lintian finds no error and
# no warning), dpkg -i installs it into this machine, the game answers --version, its manual
# pages are found, it plays from a folder under /tmp in tmux up to the briefing and its help
# viewer, its desktop entry opens the window, it writes nothing into what the package
# installed; then dpkg -r removes it and nothing of it is left. Whatever happens, a package this test installed is removed again; a nebulox
# package that someone else installed is left alone and the test does not run.
#   package_test.sh SOURCE_DIR INSTALLED_GAME_TESTS
set -uo pipefail
source_dir=$1 tests=$2
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "installing a package into the machine needs root"
status="$(dpkg-query -W -f='${db:Status-Status}' nebulox 2>/dev/null)"
[ -z "$status" ] || [ "$status" = not-installed ] ||
  skip "a nebulox package is already on this machine ($status): it is not ours to replace"
for tool in dpkg-buildpackage dh lintian man tmux; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
deb_name="nebulox_${version}_$(dpkg --print-architecture).deb"
out="$(mktemp -d /tmp/nebulox-deb.XXXXXX)"
ours=0
cleanup() {
  if [ $ours -eq 1 ]; then
    echo "removing the package this test installed"
    dpkg --purge nebulox >/dev/null || echo "FAIL: dpkg --purge nebulox did not succeed"
  fi
  rm -rf "$out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP  # the clean-up runs for these too
fail() { echo "FAIL: $*"; exit 1; }

echo "building $deb_name"
start=$SECONDS
"$source_dir/scripts/package" "$out/debs" >"$out/package.log" 2>&1 || {
  tail -n 60 "$out/package.log"
  fail "scripts/package failed"
}
echo "built and checked by lintian in $((SECONDS - start)) s"
deb="$out/debs/$deb_name"
[ -f "$deb" ] || fail "no $deb_name made"

ours=1
# Manual pages are installed even where dpkg is set to leave documentation out.
dpkg --path-include='/usr/share/man/*' -i "$deb" || fail "dpkg -i $deb_name"
mapfile -t files < <(dpkg -L nebulox)

# A game is installed in /usr/games, on every user's PATH.
export PATH="$PATH:/usr/games"
[ "$(command -v nebulox)" = /usr/games/nebulox ] || fail "nebulox is not /usr/games/nebulox"
[ "$(cd /tmp && nebulox --version)" = "nebulox ${version%-*}" ] || fail "nebulox --version: $(nebulox --version)"
[ "$(man -w nebulox)" = /usr/share/man/man6/nebulox.6.gz ] || fail "man -w nebulox: $(man -w nebulox 2>&1)"
[ "$(man -L fr -w nebulox)" = /usr/share/man/fr/man6/nebulox.6.gz ] ||
  fail "man -L fr -w nebulox: $(man -L fr -w nebulox 2>&1)"

(cd /tmp && NEBULOX_BINARY=nebulox NEBULOX_HELP=/usr/share/games/nebulox/Nebulox.doc "$tests") ||
  fail "the installed game"
code=0
bash "$(dirname "$0")/desktop_entry_test.sh" /usr/share/applications/org.nebulox.nebulox.desktop /usr/games ||
  code=$?
[ $code -eq 0 ] || [ $code -eq 77 ] || fail "the desktop entry"
changed="$(dpkg --verify nebulox)"
[ -z "$changed" ] || fail "the games changed installed files: $changed"

dpkg -r nebulox || fail "dpkg -r nebulox"
ours=0
status="$(dpkg-query -W -f='${db:Status-Status}' nebulox 2>/dev/null)"
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after dpkg -r the package is $status"
left=0
for f in "${files[@]}"; do
  [ -e "$f" ] || continue
  # A folder that other packages use too stays; anything else is left over.
  if [ -d "$f" ] && dpkg-query -S "$f" >/dev/null 2>&1; then continue; fi
  if [ -d "$f" ] && [ -n "$(ls -A "$f")" ]; then continue; fi
  echo "left behind: $f"
  left=1
done
[ $left -eq 0 ] || fail "dpkg -r left files behind"
hash -r
! command -v nebulox >/dev/null || fail "nebulox is still on PATH: $(command -v nebulox)"
echo "installed, played and removed $deb_name; nothing left"
