#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then checks the Debian package
# (scripts/package-check.sh; PACKAGE=0 leaves it out) and runs a few seconds of fuzzing of each
# file format (scripts/fuzz.sh; FUZZ=0 leaves it out); the fuzzing runs even when a test failed,
# as its findings are news of their own. The tests that need an X server start an
# Xvfb of their own (scripts/own-display.sh); the rest use Qt's offscreen platform. Exits
# non-zero when any test fails or the fuzzing finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The tests need line tables at most: the full debug information would cost a third more build.
# A compiler warning fails the build.
DEBUG_INFO=${DEBUG_INFO:-lines} WERROR=${WERROR:-ON} bash scripts/build.sh
build=${BUILD_DIR:-build}
status=0
# The house's rules: format, file-private names, the folders' READMEs, the map of switches.
bash scripts/check-house.sh || status=1
export QTWEBENGINE_DISABLE_SANDBOX=1
jobs=${JOBS:-$(nproc)}
if [ "$#" -eq 0 ] && [ "$jobs" -ge 2 ]; then
  # The outside tests run one after another (one desktop at a time) and are the longest chain
  # of a run. They get a lane of their own; the unit tests, then the package check and the
  # fuzzing, share the other lane beside them, so that the lane of the unit tests does not stand
  # idle while the chain goes on. The chain's output is printed when it ends. The tests that
  # want the machine to themselves (label "quiet": frame-by-frame checks, signals to the real
  # program) run first, alone, as one CTest would have run them.
  (cd "$build" && ctest --output-on-failure -j "$jobs" -L quiet --timeout 300) || status=1
  e2e_log=$(mktemp)
  (cd "$build" && ctest --output-on-failure -j 1 -L e2e --timeout 300) >"$e2e_log" 2>&1 &
  e2e=$!
  (cd "$build" && ctest --output-on-failure -j $((jobs - 1)) -LE "e2e|quiet" --timeout 300) ||
    status=1
  if [ "${PACKAGE:-1}" != 0 ]; then
    bash scripts/package-check.sh || status=1
  fi
  if [ "${FUZZ:-1}" != 0 ]; then
    JOBS=$((jobs - 1)) bash scripts/fuzz.sh || status=1
  fi
  wait "$e2e" || status=1
  echo "---- the outside tests"
  cat "$e2e_log"
  rm -f "$e2e_log"
  exit $status
fi
(
  cd "$build"
  ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
) || status=$?
# The Debian package is made from this build, unpacked into a throw-away root, and each
# installed program is started once to its window.
if [ "${PACKAGE:-1}" != 0 ]; then
  bash scripts/package-check.sh || status=1
fi
# The fuzzing runs even when a test failed: its findings are news of their own.
if [ "${FUZZ:-1}" != 0 ]; then
  bash scripts/fuzz.sh || status=1
fi
exit $status
