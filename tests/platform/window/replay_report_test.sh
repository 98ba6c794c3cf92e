#!/usr/bin/env bash
# A stranger's recording whose recorded file error holds escape sequences, C1 controls and a
# bidirectional override: the window's report on the terminal it was started from carries none
# of them, and neither do --check's lines. Skipped (77) when Xvfb, xdotool or the unifont font is
# missing.
set -u
nebulox=$1
version=$2
set --  # the session's own arguments: no tool beyond Xvfb and xdotool
. "$(dirname "$0")/xvfb_session.sh"
[ -e /usr/share/unifont/unifont.hex ] || { echo "unifont is not installed: skipped"; exit 77; }

evil='X%1B[2J%1B]0;PWNED%07 %C2%9B2J %E2%80%AEexe.txt'
printf 'nebulox-recording 1\ngame %s\nseed 1\nsearch-path /nowhere\nfile directory 0 Nebulox.ini\n' "$version" \
  >"$dir/evil.rec"
printf 'read-error %s\nstart\nf 0 130b3e66e7b507a2 80 -\ne 1 I/O error on Nebulox.ini: %s\n' "$evil" "$evil" \
  >>"$dir/evil.rec"
shown='I/O error on Nebulox.ini: X[2J]0;PWNED 2J exe.txt'

# Nothing but printable text, one line end, tabs and the like aside.
clean() { ! LC_ALL=C grep -qaP '[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]|\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]' "$1"; }

(cd "$dir" && exec env ASAN_OPTIONS=detect_leaks=0 "$nebulox" --replay evil.rec --window) >"$dir/out" 2>"$dir/err" &
pid=$!
wait "$pid"
code=$?
pid=
[ "$code" -eq 1 ] || fail "the replay in the window ended with code $code"
clean "$dir/err" || fail "the window's report holds control characters: $(od -c "$dir/err")"
[ "$(cat "$dir/err")" = "$shown" ] || fail "the window's report is '$(cat "$dir/err")'"

"$nebulox" --replay "$dir/evil.rec" --check >"$dir/out" 2>"$dir/err"
clean "$dir/out" && clean "$dir/err" || fail "--check's lines hold control characters"
echo "a recording's report reaches the terminal as plain text"
