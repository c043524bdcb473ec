#!/usr/bin/env bash
# Measures what CI measures: clones the committed HEAD afresh into a scratch folder (no build
# folders), then runs the test command there on two cores, ccache left out, and prints the total
# with the time of each phase. Usage: scripts/ci-time.sh [cores, default 0,1] [scratch folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="${1:-0,1}"
scratch="${2:-$(mktemp -d /tmp/brinmoor-ci.XXXXXX)}"
git clone -q "$here" "$scratch/clone"
echo "ci-time: $(git -C "$here" rev-parse --short HEAD) on cores $cores in $scratch/clone"
start=$SECONDS
status=0
# CCACHE_DISABLE: a cold compiler, as on a fresh CI machine, even where ccache is installed.
CCACHE_DISABLE=1 CI=true taskset -c "$cores" "$scratch/clone/scripts/test.sh" \
    > "$scratch/test.log" 2>&1 </dev/null || status=$?
grep '^== time:' "$scratch/test.log" || true
tail -n 3 "$scratch/test.log"
echo "ci-time: exit $status, total $((SECONDS - start)) s (log: $scratch/test.log)"
exit "$status"
