# Sourced by run.sh and test.sh: both configure the one RelWithDebInfo build folder alike, so
# that running one after the other rebuilds nothing the first one built.
# configure_release FOLDER [strict]: configures FOLDER as the program ships (ccache when
# installed). With "strict" (the test command, so CI) every compiler warning is an error; without
# it (run.sh, a hotel's own build) a warning is only printed, so that a newer compiler's new
# warning cannot stop a hotel from building its client. The two share every object: the flag is
# read from a file the configure writes (CMakeLists.txt, BRINMOOR_WERROR).
configure_release() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  local werror=OFF
  [ "${2:-}" = strict ] && werror=ON
  cmake -S "$here" -B "$1" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBRINMOOR_WERROR="$werror" >/dev/null
}

# prepare_release: what run.sh and gallery.sh do first: installs what is missing (setup.sh) and
# configures $here/build as the program ships; sets `build` to that folder.
prepare_release() {
  "$here/scripts/setup.sh"
  build="$here/build"
  configure_release "$build"
}
