#!/usr/bin/env bash
# Which build treats a warning as an error: the test command's (CI) does, a hotel's own build
# (scripts/run.sh, and scripts/gallery.sh in the same folder) and a plain configure do not.
#  1. Each script is run with a `cmake` on PATH that records its arguments and stops the script at
#     its first build, so nothing is built or started; the configure each one asked for is read.
#  2. A scratch folder is configured each way, and a file with a warning is compiled with the
#     compile options the configure gave (the flag travels in a file, BRINMOOR_WERROR).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

real_cmake="$(command -v cmake)"
mkdir "$scratch/stub"
cat > "$scratch/stub/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$CMAKE_CALLS"
for a in "$@"; do [ "$a" = --build ] && exit 3; done
exit 0
STUB
chmod +x "$scratch/stub/cmake"
werror_of() { # werror_of SCRIPT: the BRINMOOR_WERROR value of the script's first configure
  local calls="$scratch/$(basename "$1").calls"
  : > "$calls"
  CMAKE_CALLS="$calls" PATH="$scratch/stub:$PATH" BRINMOOR_TEST_SANITIZED=0 \
    "$repo/scripts/$1" >/dev/null 2>&1 || true
  local configure
  configure="$(grep -m1 -E -- '(^| )-S ' "$calls")" || fail "$1 did not configure"
  if [[ "$configure" =~ -DBRINMOOR_WERROR=([A-Z]+) ]]; then
    echo "${BASH_REMATCH[1]}"
  else
    echo unset
  fi
}
[ "$(werror_of run.sh)" = OFF ] || fail "run.sh configures with warnings as errors"
# The page gallery shares run.sh's build folder and so its setting.
[ "$(werror_of gallery.sh)" = OFF ] || fail "gallery.sh configures with warnings as errors"
[ "$(werror_of test.sh)" = ON ] || fail "test.sh configures without warnings as errors"

printf 'int main() { int unused; return 0; }\n' > "$scratch/warns.cpp"
compiles() { # compiles FOLDER: whether the file with a warning compiles with FOLDER's options
  "${CXX:-c++}" -Wall -c "$scratch/warns.cpp" -o "$scratch/warns.o" @"$1/werror.rsp" 2>/dev/null
}
for mode in plain off on; do
  folder="$scratch/build-$mode"
  args=()
  [ "$mode" = off ] && args=(-DBRINMOOR_WERROR=OFF)
  [ "$mode" = on ] && args=(-DBRINMOOR_WERROR=ON)
  "$real_cmake" -S "$repo" -B "$folder" -G Ninja "${args[@]}" >/dev/null \
    || fail "configure ($mode) failed"
  if [ "$mode" = on ]; then
    compiles "$folder" && fail "a warning compiles in the strict build"
  else
    compiles "$folder" || fail "a warning stops the $mode build"
  fi
done
# Turning it on in a configured folder changes no compile command (run.sh and test.sh share build/).
before="$(grep -c -- '-Werror' "$scratch/build-off/build.ninja" || true)"
"$real_cmake" -S "$repo" -B "$scratch/build-off" -DBRINMOOR_WERROR=ON >/dev/null
compiles "$scratch/build-off" && fail "turning it on in a configured folder did not take"
after="$(grep -c -- '-Werror' "$scratch/build-off/build.ninja" || true)"
[ "$before" = "$after" ] || fail "turning it on changed the compile commands"
echo "PASS"
