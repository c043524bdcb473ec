# Sourced by run.sh and test.sh: both configure the one RelWithDebInfo build folder alike, so
# that running one after the other rebuilds nothing the first one built.
# configure_release FOLDER: configures FOLDER as the program ships (ccache when installed), with
# every compiler warning an error.
configure_release() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$here" -B "$1" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBRINMOOR_WERROR=ON >/dev/null
}
