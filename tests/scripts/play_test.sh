#!/usr/bin/env bash
# ./scripts/play on a copy of the source tree: the first run says that it builds and how far it
# has got, then starts the game; the next, with nothing to build, prints only what the game prints.
set -u
src=$1
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$dir" -xf - || fail "cannot copy the sources"
export CMAKE_BUILD_PARALLEL_LEVEL=4  # a build among the other tests, not alone on the machine

first=$("$dir/scripts/play" --version 2>&1) || fail "the first run failed: $first"
echo "$first"
grep -qx "Building Nebulox..." <<<"$first" || fail "the first run did not say that it builds"
grep -qx "Building Nebulox: 100%" <<<"$first" || fail "the first run did not say how far it had got"
[ "$(grep -c '^Building Nebulox: [0-9]*%$' <<<"$first")" -ge 5 ] || fail "too few steps of progress"
[ "$(tail -n 1 <<<"$first")" = "nebulox $version" ] || fail "the game did not start after the build"

second=$("$dir/scripts/play" --version 2>&1) || fail "the second run failed: $second"
[ "$second" = "nebulox $version" ] || fail "with the build up to date, the script printed: $second"
echo "play script test passed"
