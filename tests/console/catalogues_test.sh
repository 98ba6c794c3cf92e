#!/usr/bin/env bash
# The translation catalogues as gettext sees them: the template is made from the sources as
# they are, every po/*.po passes msgfmt --check, holds every text of the template, and leaves
# none untranslated or fuzzy.
#   catalogues_test.sh SOURCE_DIR
set -uo pipefail
root="$1"
for tool in xgettext msgfmt msgcmp; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (Debian package gettext)"; exit 77; }
done
failed=0
"$root/scripts/po" --check || failed=1
for po in "$root"/po/*.po; do
  name="po/$(basename "$po")"
  msgfmt --check --output-file=/dev/null "$po" || { echo "$name: msgfmt --check fails"; failed=1; }
  msgcmp --use-untranslated "$po" "$root/po/nebulox.pot" || { echo "$name: lacks texts of the template"; failed=1; }
  stats="$(LC_ALL=C msgfmt --statistics --output-file=/dev/null "$po" 2>&1)"
  case "$stats" in
    *fuzzy*|*untranslated*) echo "$name: not complete: $stats"; failed=1 ;;
    *) echo "$name: $stats" ;;
  esac
done
exit $failed
