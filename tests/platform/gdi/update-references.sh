#!/usr/bin/env bash
# Rewrites the drawing tests' reference images from the current renderer, on
# purpose, and copies the sample scene to the docs. Review the images (git
# diff shows which changed) before committing them.
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$top/build/gdi}
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target platform_gdi_test
LUMO_UPDATE_REFERENCES=1 "$build/tests/platform/gdi/platform_gdi_test"
cp "$top/tests/platform/gdi/reference/sample.png" "$top/docs/images/platform-gdi-sample.png"
git -C "$top" status --short tests/platform/gdi/reference docs/images/platform-gdi-sample.png
