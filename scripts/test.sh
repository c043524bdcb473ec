#!/usr/bin/env bash
# Builds the client twice and runs every test in both builds (what CI runs): RelWithDebInfo, as
# the program ships, and Debug with AddressSanitizer and UndefinedBehaviorSanitizer, which stop a
# test at the first memory fault or undefined behaviour. Does all set-up on a fresh Debian 12
# machine. Arguments go to ctest (e.g. -R serviceclient). ccache is used when it is installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

release="$here/build"
sanitized="$here/build-sanitize"
cmake -S "$here" -B "$release" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$release" --parallel "$jobs"
# BRINMOOR_TEST_SANITIZED=0 leaves the sanitized build out (a quicker local run); CI runs both.
sanitize="${BRINMOOR_TEST_SANITIZED:-1}"
if [ "$sanitize" = 1 ]; then
  cmake -S "$here" -B "$sanitized" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DBRINMOOR_SANITIZE=ON -DBRINMOOR_BUILD_BENCH=OFF >/dev/null
  cmake --build "$sanitized" --parallel "$jobs"
fi

# Both runs always; the script fails when either did.
status=0
echo "== tests, RelWithDebInfo build"
(cd "$release" && ctest --output-on-failure --parallel "$jobs" "$@") || status=1
if [ "$sanitize" = 1 ]; then
  echo "== tests, Debug build with AddressSanitizer and UndefinedBehaviorSanitizer"
  (cd "$sanitized" && ctest --output-on-failure --parallel "$jobs" "$@") || status=1
fi
exit "$status"
