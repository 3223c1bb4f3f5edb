#!/bin/sh
# Writes the catalogue template from the sources that po/POTFILES names, to standard output.
# Usage: po/make_pot.sh SOURCE_DIR > po/glimmerfall.pot
set -eu
cd "$1"
# The marked texts hold Japanese: xgettext reads them only in a UTF-8 locale.
LC_ALL=C.UTF-8 xgettext --from-code=UTF-8 --language=C++ --keyword --keyword=UserText \
  --package-name=glimmerfall --package-version=1.0.0 --no-location --sort-output \
  --msgid-bugs-address= -f po/POTFILES -o -
