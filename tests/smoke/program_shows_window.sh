#!/usr/bin/env bash
# program_shows_window.sh PROGRAM SCREENSHOT.png
# Starts PROGRAM on X (Xvfb when no display is set) in a throw-away home, lets it save a
# screenshot of its window and quit, and checks that the picture is a real PNG.
set -euo pipefail
program=$1
shot=$2
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 -p "$home/runtime"
export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime
unset APPDATA
export QT_QPA_PLATFORM=xcb SUITE_SCREENSHOT=$shot SUITE_QUIT_AFTER_MS=${SUITE_QUIT_AFTER_MS:-4000}
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
else
  "$program"
fi
if ! head -c 8 "$shot" 2>/dev/null | grep -q PNG; then
  echo "no screenshot was saved to $shot" >&2
  exit 1
fi
echo "window shown; screenshot in $shot"
