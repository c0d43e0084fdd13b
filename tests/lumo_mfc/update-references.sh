#!/usr/bin/env bash
# Rewrites the skin engine tests' reference images (tests/lumo_mfc/reference)
# from the current engine, drawing layer and default skin, on purpose. Look
# at the images (git diff shows which changed) before committing them.
#
#   tests/lumo_mfc/update-references.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/skin}
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target lumo_mfc_engine_test
LUMO_BACKEND=headless LUMO_MSGBOX_ANSWER=ok LUMO_UPDATE_REFERENCES=1 \
  "$build/tests/lumo_mfc/lumo_mfc_engine_test"
git -C "$top" status --short tests/lumo_mfc/reference
