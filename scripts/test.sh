#!/usr/bin/env bash
# Builds the client twice and runs every test in both builds (what CI runs): RelWithDebInfo, as
# the program ships (the same build folder and flags as scripts/run.sh, so neither rebuilds what
# the other built), and Debug with AddressSanitizer and UndefinedBehaviorSanitizer, which stop a
# test at the first memory fault or undefined behaviour. Does all set-up on a fresh Debian 12
# machine. Arguments go to ctest (e.g. -R serviceclient). ccache is used when it is installed.
# Prints the wall time of each phase, so that a CI log shows where the time goes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
start=$SECONDS
phase_start=$SECONDS
phase() { # phase NAME: ends the phase begun last and prints its time
  echo "== time: $1 $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

"$here/scripts/setup.sh"
phase "set-up"
. "$here/scripts/release-build.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# BRINMOOR_TEST_SANITIZED=0 leaves the sanitized build out (a quicker local run); CI runs both.
sanitize="${BRINMOOR_TEST_SANITIZED:-1}"
release="$here/build"
sanitized="$here/build-sanitize"
configure_release "$release" strict
phase "configure, RelWithDebInfo"
cmake --build "$release" --parallel "$jobs"
phase "build, RelWithDebInfo"
if [ "$sanitize" = 1 ]; then
  cmake -S "$here" -B "$sanitized" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DBRINMOOR_SANITIZE=ON -DBRINMOOR_BUILD_BENCH=OFF -DBRINMOOR_WERROR=ON >/dev/null
  phase "configure, sanitized Debug"
  cmake --build "$sanitized" --parallel "$jobs"
  phase "build, sanitized Debug"
fi

# Both runs always; the script fails when either did. Two tests per core: a test spends much of
# its time waiting on its test service, timers and the event loop (it uses about a third of a core
# in the RelWithDebInfo build), so on two cores the two runs take about half as long.
status=0
test_jobs=$((jobs * 2))
echo "== tests, RelWithDebInfo build"
(cd "$release" && ctest --output-on-failure --parallel "$test_jobs" "$@") || status=1
phase "tests, RelWithDebInfo"
if [ "$sanitize" = 1 ]; then
  echo "== tests, Debug build with AddressSanitizer and UndefinedBehaviorSanitizer"
  (cd "$sanitized" && ctest --output-on-failure --parallel "$test_jobs" "$@") || status=1
  phase "tests, sanitized Debug"
fi
echo "== time: total $((SECONDS - start)) s"
exit "$status"
