#!/usr/bin/env bash
# Renders the default skin with skinview and copies the pictures that
# docs/skins.md shows into docs/images/. Run from anywhere after building
# skinview and skin_default into build/skin:
#
#   cmake -S . -B build/skin && cmake --build build/skin --target skinview skin_default
#   tools/skinview/doc-images.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/skin}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A private machine root, so the run leaves nothing in the user's own.
export LUMO_MACHINE_ROOT="$out/machine"
"$build/tools/skinview/skinview" render "$build/skins/default" "$out/shots" >/dev/null
cp "$out/shots/frame.png" "$top/docs/images/skin-welcome.png"
cp "$out/shots/frame-CONTENT_ROW-2.png" "$top/docs/images/skin-install.png"
cp "$out/shots/box.png" "$top/docs/images/skin-box.png"
echo "docs/images: skin-welcome.png skin-install.png skin-box.png"
