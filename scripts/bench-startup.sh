#!/usr/bin/env bash
# Start-up as a whole process: the program's sign-in frame (bench_startup once) against a bare
# frameless Qt window that draws a line of text (startup_bare), each run from exec to exit, in
# alternating pairs (the order swapping every pair), offscreen and under Xvfb. Prints the median
# wall and CPU (user + system) time of each, the median of the pairs' ratios, and the heap each
# holds at its first complete frame.
#
#   scripts/bench-startup.sh [BUILD_DIR] [PAIRS]     (defaults: build-rel, else build; 21 pairs)
#
# Build first (RelWithDebInfo gives the figures that count). Needs Xvfb and xvfb-run for the
# second half; without them only the offscreen figures are printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--platform" ]; then
  platform=$2 bin=$3 pairs=$4
else
  build="${1:-}"
  if [ -z "$build" ]; then
    build="$here/build-rel"
    [ -x "$build/bin/bench_startup" ] || build="$here/build"
  fi
  pairs="${2:-21}"
  bin="$(cd "$build/bin" && pwd)"
  for program in bench_startup startup_bare; do
    [ -x "$bin/$program" ] || { echo "bench-startup: $bin/$program is not built" >&2; exit 1; }
  done
  "$0" --platform offscreen "$bin" "$pairs"
  if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1400x900x24" "$0" --platform xcb "$bin" "$pairs"
  else
    echo "bench-startup: xvfb-run is not installed; no figures under Xvfb" >&2
  fi
  exit 0
fi

export QT_QPA_PLATFORM="$platform"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A new user each time: an empty home, so the program creates its boxes as on a first start.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# children_cpu: sets CPU to the CPU milliseconds (user + system) of every finished child of this
# shell so far. `times` runs in this shell itself (a subshell would report its own children) and
# is read without starting a process, which would count itself.
children_cpu() {
  local line field total=0
  times > "$scratch/times"
  { read -r line; read -r line; } < "$scratch/times"
  for field in $line; do
    [[ $field =~ ^([0-9]+)m([0-9]+)\.([0-9]{3})s$ ]] || continue
    total=$((total + 10#${BASH_REMATCH[1]} * 60000 + 10#${BASH_REMATCH[2]} * 1000 + 10#${BASH_REMATCH[3]}))
  done
  CPU=$total
}

# run NAME COMMAND...: one whole-process run; appends "wall cpu heap" to $scratch/NAME.
run() {
  local name=$1; shift
  local cpu0 start end
  children_cpu; cpu0=$CPU
  start=$EPOCHREALTIME
  "$@" > "$scratch/out" 2>/dev/null
  end=$EPOCHREALTIME
  children_cpu
  awk -v s="$start" -v e="$end" -v c0="$cpu0" -v c1="$CPU" '{
    printf "%.4f %.4f %s\n", e - s, (c1 - c0) / 1000, $2 }' "$scratch/out" >> "$scratch/$name"
}

program=("$bin/bench_startup" once)
bare=("$bin/startup_bare")
run warmup "${program[@]}"; run warmup "${bare[@]}"
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then
    run program "${program[@]}"; run bare "${bare[@]}"
  else
    run bare "${bare[@]}"; run program "${program[@]}"
  fi
done

paste -d' ' "$scratch/program" "$scratch/bare" | awk -v platform="$platform" -v pairs="$pairs" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { n++; pw[n] = $1; pc[n] = $2; ph[n] = $3; bw[n] = $4; bc[n] = $5; bh[n] = $6
    rw[n] = $1 / $4; rc[n] = ($5 > 0) ? $2 / $5 : 0 }
  END {
    printf "%s, whole process, %d alternating pairs (medians)\n", platform, n
    printf "  bare window    wall %7.1f ms   cpu %7.1f ms   heap %6.2f MB\n", median(bw, n) * 1000, median(bc, n) * 1000, median(bh, n) / 1048576
    printf "  sign-in frame  wall %7.1f ms   cpu %7.1f ms   heap %6.2f MB\n", median(pw, n) * 1000, median(pc, n) * 1000, median(ph, n) / 1048576
    printf "  ratio          wall %7.2f      cpu %7.2f      heap %+6.2f MB\n", median(rw, n), median(rc, n), (median(ph, n) - median(bh, n)) / 1048576
  }'
