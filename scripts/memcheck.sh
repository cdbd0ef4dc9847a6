#!/usr/bin/env bash
# Runs test programs under valgrind's memcheck and says which reported errors. With no
# arguments it takes every test program in build/tests (or $BUILD_DIR/tests) that runs on the
# offscreen platform; or name the programs. One report per program goes to $VG_OUT (default
# /tmp/memcheck), with the reports of the programs they start beside it. $VG_ARGS adds options
# (for example --leak-check=full).
#
# Real-engine cases and the engine's own processes are left out: the engine's JIT and pattern
# engine give false reports (scripts/memcheck.supp leaves out those of its pattern library in a
# program of ours that opens a real browser).
# Qt's regular-expression JIT is turned off for the same reason (it reads past the end of
# strings on purpose).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${VG_OUT:-/tmp/memcheck}
jobs=${JOBS:-3}
mkdir -p "$out"

if [ $# -eq 0 ]; then
  # Programs whose cases all run under Xvfb are the real-engine and screen ones.
  mapfile -t programs < <(find "$build/tests" -name '*_include.cmake' -exec grep -L xvfb {} + |
    sed -E 's|.*/([^/[]+)\[1\]_include\.cmake|\1|' | sort -u)
else
  programs=("$@")
fi

run_one() {
  local p=$1 build=$2 out=$3
  QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 QTWEBENGINE_DISABLE_SANDBOX=1 \
    nice valgrind --error-exitcode=9 --num-callers=30 --trace-children=yes \
    --trace-children-skip='*QtWebEngineProcess*' \
    --suppressions=scripts/memcheck.supp --log-file="$out/$p.%p.txt" ${VG_ARGS:-} \
    "$build/tests/$p" --gtest_filter='-*Real*:*real_engine*' >"$out/$p.out" 2>&1
  echo "$p: exit $?"
}
export -f run_one
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$out"
# A program's own exit says whether its cases passed (the freed-memory cases measure the C
# library's allocator, which valgrind replaces, and fail under it); errors found show in any
# of its reports.
grep -l -E 'ERROR SUMMARY: [1-9]' "$out"/*.txt 2>/dev/null | sed 's|^|errors reported: |'
