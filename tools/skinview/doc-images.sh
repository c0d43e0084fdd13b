#!/usr/bin/env bash
# Renders the default skin with skinview and copies the pictures that
# docs/skins.md shows into docs/images/. Run from anywhere after building
# skinview and skin_default into build/skin:
#
#   cmake -S . -B build/skin && cmake --build build/skin --target skinview xshot skin_default
#   tools/skinview/doc-images.sh [BUILD_DIR]
#
# With Xvfb installed it also takes skin-x11.png: skinview show on a virtual
# X server, saved by xshot.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/skin}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A private machine root, so the run leaves nothing in the user's own.
export LUMO_MACHINE_ROOT="$out/machine"
"$build/tools/skinview/skinview" render "$build/skins/default" "$out/shots" >/dev/null
copy() { cp "$out/shots/$1.png" "$top/docs/images/$2.png"; echo "docs/images: $2.png"; }
copy frame skin-welcome
copy frame-tab-TAB_STRIP-2 skin-install
copy frame-hover-TITLE_BUTTONS-4 skin-hover-close
copy frame-pressed-INSTALL_BUTTON skin-pressed-install
copy frame-off-DESKTOP_SWITCH skin-switch-off
copy box skin-box
copy box-scrolled-LOG_ROWS skin-box-log
copy face-bitmap skin-face-bitmap

if command -v Xvfb >/dev/null && [ -x "$build/tools/skinview/xshot" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 640x400x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
  sleep 1
  DISPLAY=$display "$build/tools/skinview/skinview" show "$build/skins/default" 4 2>/dev/null &
  shown=$!
  sleep 2
  DISPLAY=$display "$build/tools/skinview/xshot" "$top/docs/images/skin-x11.png"
  wait "$shown"
  echo "docs/images: skin-x11.png"
fi
