#!/bin/sh
# Fails, showing the difference, when po/glimmerfall.pot is not what the sources make now.
# Usage: po/check_template.sh SOURCE_DIR
set -eu
made=$(mktemp)
trap 'rm -f "$made"' EXIT
"$1/po/make_pot.sh" "$1" 2>/dev/null | grep -v '^"POT-Creation-Date' >"$made"
grep -v '^"POT-Creation-Date' "$1/po/glimmerfall.pot" | diff -u - "$made"
# Every source that marks a text is one xgettext reads.
cd "$1"
grep -rl --include='*.cpp' 'UserText(' src | sort | diff -u - "$(sort po/POTFILES >"$made"; echo "$made")"
