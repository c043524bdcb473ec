#!/usr/bin/env bash
# Builds the client and runs it. Unless the build was configured for another service address,
# it starts the local test service first (sample data, in memory) and stops it afterwards.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

url="$(sed -n 's/^BRINMOOR_HOTEL_URL:STRING=//p' "$build/CMakeCache.txt")"
if [[ "$url" =~ ^http://127\.0\.0\.1:([0-9]+) ]]; then
  "$build/bin/brinmoor-testservice" --port "${BASH_REMATCH[1]}" &
  service=$!
  trap 'kill $service 2>/dev/null || true' EXIT
  sleep 0.5
  if ! kill -0 "$service" 2>/dev/null; then
    echo "run: the local test service could not start on port ${BASH_REMATCH[1]} (is another copy running?)" >&2
    exit 1
  fi
fi
"$build/bin/brinmoor" "$@"
