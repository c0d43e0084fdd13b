#!/usr/bin/env bash
# Renders the default and the gallery skin with skinview (and the gallery's
# pages that a program drives with the gallery program) and copies the
# pictures that docs/skins.md shows into docs/images/. Run from anywhere
# after building them into build/skin:
#
#   cmake -S . -B build/skin && cmake --build build/skin --target skinview xshot skin_default skin_gallery gallery
#   tools/skinview/doc-images.sh [BUILD_DIR]
#
# With Xvfb and xdotool installed it also takes skin-x11.png (skinview show
# on a virtual X server, saved by xshot) and gallery-x11.png (the gallery
# program with its menu opened by xdotool).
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

# The gallery skin: its pages as skinview renders them, and the menu and
# the drawing as the gallery program shows them.
"$build/tools/skinview/skinview" render "$build/skins/gallery" "$out/gallery" >/dev/null
gcopy() { cp "$out/gallery/$1.png" "$top/docs/images/$2.png"; echo "docs/images: $2.png"; }
gcopy frame gallery-buttons
gcopy frame-tab-TAB_STRIP-2 gallery-text
gcopy frame-tab-TAB_STRIP-3 gallery-lists
gcopy frame-tab-TAB_STRIP-5 gallery-web
gcopy face-bitmap gallery-face-bitmap
"$build/tools/gallery/gallery" --png "$build/skins/gallery" "$out/program" >/dev/null
for picture in gallery-menu gallery-drawing; do
  cp "$out/program/$picture.png" "$top/docs/images/$picture.png"
  echo "docs/images: $picture.png"
done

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
  if command -v xdotool >/dev/null; then
    DISPLAY=$display "$build/tools/gallery/gallery" "$build/skins/gallery" 6 >/dev/null 2>&1 &
    shown=$!
    DISPLAY=$display xdotool search --sync --name '^Skin Gallery$' sleep 0.5 \
      mousemove --window %1 220 38 sleep 0.3 click 1 sleep 0.3 mousemove --window %1 44 106 sleep 0.3 click 1 \
      sleep 0.4 mousemove --window %1 70 149 sleep 0.2 mousemove --window %1 72 150 sleep 0.5
    DISPLAY=$display "$build/tools/skinview/xshot" "$top/docs/images/gallery-x11.png"
    wait "$shown"
    echo "docs/images: gallery-x11.png"
  fi
fi
