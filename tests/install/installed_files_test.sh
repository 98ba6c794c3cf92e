#!/usr/bin/env bash
# The files installed beside the program pass the checks their readers make: the manual pages
# mandoc's lint, the desktop entry desktop-file-validate, the AppStream data appstreamcli, each
# with nothing at all to say, and each of the last two in English and French; the icons are PNG pictures of their size; the Debian changelog's
# version is the build's.
#   installed_files_test.sh SOURCE_DIR VERSION MAN_PAGES DESKTOP_FILE METAINFO ICONS
# (lists separated by ';', the last three empty in a build without the window)
set -uo pipefail
source_dir=$1 version=$2
IFS=';' read -r -a man_pages <<<"$3"
desktop=$4 metainfo=$5
IFS=';' read -r -a icons <<<"$6"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A check passes when the command succeeds and prints nothing.
quiet() {
  local out
  out=$("$@" 2>&1) || { fail "$* exited with $?: $out"; return; }
  [ -z "$out" ] || fail "$*: $out"
}

for tool in mandoc desktop-file-validate appstreamcli dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

for page in "${man_pages[@]}"; do
  quiet mandoc -T lint -W style "$page"
  grep -q "\"Nebulox $version\"" "$page" || fail "$page does not give version $version"
done

if [ -n "$desktop" ]; then
  quiet desktop-file-validate "$desktop"
  grep -qx 'Exec=nebulox --window --desktop' "$desktop" || fail "$desktop: not started as a desktop game"
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  if grep -E '^[EW]:' <<<"$out"; then fail "appstreamcli has warnings for $metainfo"; fi
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo: no release $version"
  # Each text a menu or a software centre shows is there in English and in French.
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key=" "$desktop" || fail "$desktop: no $key"
    [ "$key" = Name ] || grep -q "^$key\[fr\]=" "$desktop" || fail "$desktop: $key has no French"
  done
  for tag in summary p caption; do
    english=$(grep -c "<$tag>" "$metainfo") french=$(grep -c "<$tag xml:lang=\"fr\">" "$metainfo")
    [ "$english" -eq "$french" ] || fail "$metainfo: $english <$tag> in English, $french in French"
  done
  # Every screenshot named is one scripts/screenshots makes, at the size said.
  shots=$(grep -o '<image[^>]*>[^<]*' "$metainfo")
  [ -n "$shots" ] || fail "$metainfo names no screenshot"
  while read -r shot; do
    name=${shot##*/}
    width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$shot")
    height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$shot")
    picture="$source_dir/docs/screenshots/$name"
    [ -f "$picture" ] || { fail "no $name in docs/screenshots"; continue; }
    file "$picture" | grep -q "PNG image data, $width x $height" || fail "$name is not $width x $height"
  done <<<"$shots"
  for icon in "${icons[@]}"; do
    size=$(basename "$(dirname "$icon")")  # 64x64...
    file "$icon" | grep -q "PNG image data, ${size/x/ x }" || fail "$icon: $(file -b "$icon")"
    [ "$(basename "$icon" .png)" = "$(sed -n 's/^Icon=//p' "$desktop")" ] || fail "$icon is not the entry's icon"
  done
  if [ ${#icons[@]} -eq 0 ]; then
    echo "note: this build makes no icons (no font for them)"
  elif [ ${#icons[@]} -ne 3 ]; then
    fail "${#icons[@]} icons made, not 64, 128 and 256"
  fi
fi

changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "${changelog%-*}" = "$version" ] || fail "debian/changelog is at $changelog, the build at $version"

[ $failed -eq 0 ] && echo "all installed files check out"
exit $failed
