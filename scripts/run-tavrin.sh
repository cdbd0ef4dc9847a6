#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tavrin with any arguments given. Without a
# display it runs under Xvfb for a few seconds and saves a screenshot of its window to
# tavrin-screenshot.png (or $SCREENSHOT).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build=${BUILD_DIR:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/tavrin" "$@"
fi
shot=${SCREENSHOT:-$PWD/tavrin-screenshot.png}
echo "no display: running under Xvfb; the screenshot goes to $shot"
SUITE_SCREENSHOT=$shot SUITE_QUIT_AFTER_MS=${SUITE_QUIT_AFTER_MS:-8000} QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/tavrin" "$@"
echo "screenshot saved: $shot"
