#!/usr/bin/env bash
# Configures (once) and builds everything into build/ (or $BUILD_DIR). DEBUG_INFO=lines keeps
# only line tables in the debug information (a faster build; scripts/test-all.sh uses it);
# WERROR=ON makes every compiler warning an error (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
options=()
[ -n "${DEBUG_INFO:-}" ] && options+=("-DSUITE_DEBUG_INFO=$DEBUG_INFO")
[ -n "${WERROR:-}" ] && options+=("-DSUITE_WERROR=$WERROR")
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B "$build" "${options[@]}" > /dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"
