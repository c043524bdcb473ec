#!/usr/bin/env bash
# A picture of every page: opens each page of the table of pages (and what the room board's tiles
# and the lists' eye buttons open, and each list's first update page) offscreen, in the real
# window, against the local test service's sample data (its routes served inside the program),
# and writes one PNG per page and an index.html beside them.
#   scripts/gallery.sh [FOLDER]      (default build/gallery/)
# Builds only what it needs, in the same build/ folder and with the same flags as scripts/run.sh
# and scripts/test.sh, so it rebuilds nothing they built. Exits non-zero when a page could not be
# reached or shows a label that ends in an ellipsis (the index names them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/release-build.sh"
prepare_release
cmake --build "$build" --parallel "$(nproc)" --target brinmoor-gallery brinmoor_network
folder="${1:-$build/gallery}"
rm -f "$folder"/*.png "$folder"/index.html 2>/dev/null || true
# The debug console stays quiet; the program's own lines name each page as it goes.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="brinmoor.console.debug=false" \
  "$build/bin/brinmoor-gallery" "$folder"
