#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then checks the Debian package
# (scripts/package-check.sh; PACKAGE=0 leaves it out) and runs a few seconds of fuzzing of each
# file format (scripts/fuzz.sh; FUZZ=0 leaves it out). The tests that need an X server start an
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
(
  cd "$build"
  export QTWEBENGINE_DISABLE_SANDBOX=1
  ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300 "$@"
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
