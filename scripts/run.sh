#!/usr/bin/env bash
# Builds the client and runs it. Unless the build was configured for another service address,
# it starts the local test service first (sample data, in memory) and stops it afterwards.
# It builds only what it starts: the client, the network module it loads and the test service,
# not the tests and benchmarks (scripts/test.sh builds those in the same folder, with the same
# flags, so the two share every object).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/release-build.sh"
prepare_release
url="$(sed -n 's/^BRINMOOR_HOTEL_URL:STRING=//p' "$build/CMakeCache.txt")"
local_service=0
targets=(brinmoor brinmoor_network)
if [[ "$url" =~ ^http://127\.0\.0\.1:([0-9]+) ]]; then
  local_service=1
  port="${BASH_REMATCH[1]}"
  targets+=(brinmoor-testservice)
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

if [ "$local_service" = 1 ]; then
  "$build/bin/brinmoor-testservice" --port "$port" &
  service=$!
  trap 'kill $service 2>/dev/null || true' EXIT
  sleep 0.5
  if ! kill -0 "$service" 2>/dev/null; then
    echo "run: the local test service could not start on port $port (is another copy running?)" >&2
    exit 1
  fi
fi
"$build/bin/brinmoor" "$@"
