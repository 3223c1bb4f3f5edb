#!/bin/bash
# Two clean builds of the checked-out commit, one after the other in two folders of
# different names, must make the same packages byte for byte.
#   reproducible.sh DIR JOBS     DIR is emptied first
set -euo pipefail

dir=$(realpath -m "$1")
jobs=$2
commit=$(git rev-parse HEAD)
rm -rf "$dir"
mkdir -p "$dir"

packages=(build/linux/packages/glimmerfall_1.0.0_amd64.deb
          build/linux/packages/glimmerfall-screenshot.png
          build/windows/packages/glimmerfall-1.0.0-windows.zip
          build/windows/packages/glimmerfall-1.0.0-windows-setup.exe)
for tree in first second-build; do
  git clone --quiet --shared --no-checkout . "$dir/$tree"
  git -C "$dir/$tree" checkout --quiet "$commit"
  echo "Building the packages in $dir/$tree"
  make -C "$dir/$tree" package JOBS="$jobs" >"$dir/$tree.log" 2>&1 ||
    { tail -20 "$dir/$tree.log"; exit 1; }
done

status=0
for package in "${packages[@]}"; do
  if cmp "$dir/first/$package" "$dir/second-build/$package"; then
    echo "same: $package"
  else
    status=1
  fi
done
exit $status
