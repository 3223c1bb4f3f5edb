#!/bin/bash
# The Debian package's tests again, in a Linux build configured as a publisher would
# configure it: with a maintainer and a web page (of the domain kept for examples).
#   published.sh BUILD     a Linux build folder that has built the package once
set -euo pipefail

build=$1
cmake "$build" -DGLIMMERFALL_MAINTAINER="A Publisher <publisher@example.org>" \
  -DGLIMMERFALL_HOMEPAGE=https://example.org/glimmerfall/ >/dev/null
cmake --build "$build" --target glimmerfall_package_docs package_tests >/dev/null
ctest --test-dir "$build" -R '^package\.deb\.' --output-on-failure
