# Configures and builds the project into $TESSIVANE_BUILD_DIR (sourced by the scripts).
# TESSIVANE_JOBS limits the parallel compile and test jobs (default: one per core).
# TESSIVANE_BUILD_TARGETS, when set, names the targets to build (default: everything).
# TESSIVANE_DEBUG_INFO=full builds with full debug information (default: line tables only).
tessivane_build() {
  local root="$1"
  local build_dir="${TESSIVANE_BUILD_DIR:-$root/build}"
  export CCACHE_BASEDIR="$root"
  export CCACHE_SLOPPINESS="time_macros,pch_defines,include_file_mtime,include_file_ctime"
  # Lets separate checkouts of the same sources share cached objects.
  export CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  # Line tables are enough for a failing test's backtrace and compile in about two thirds of the time
  # full debug information takes; TESSIVANE_DEBUG_INFO=full gives a debugger everything.
  local debug_level="-g1"
  [ "${TESSIVANE_DEBUG_INFO:-lines}" = "full" ] && debug_level="-g"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $debug_level -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $debug_level -DNDEBUG" "${@:2}"
  local targets=()
  if [ -n "${TESSIVANE_BUILD_TARGETS:-}" ]; then
    read -r -a targets <<<"$TESSIVANE_BUILD_TARGETS"
    targets=(--target "${targets[@]}")
  fi
  cmake --build "$build_dir" --parallel "${TESSIVANE_JOBS:-$(nproc)}" "${targets[@]}"
}
