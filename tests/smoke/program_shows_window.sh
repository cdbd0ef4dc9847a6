#!/usr/bin/env bash
# program_shows_window.sh PROGRAM SCREENSHOT.png
# Starts PROGRAM on an X server of its own (Xvfb) in a throw-away home, lets it save a screenshot
# of its window and quit, and checks that the picture is a real PNG. Its own server keeps it
# apart from the other tests that draw with the web engine at the same time.
set -uo pipefail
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
export QT_QPA_PLATFORM=xcb SUITE_SCREENSHOT=$shot SUITE_QUIT_AFTER_MS=${SUITE_QUIT_AFTER_MS:-5000}
bash "$(dirname "$0")/../../scripts/own-display.sh" "$program" > "$home/output.txt" 2>&1
status=$?
if [ "$status" -ne 0 ] || ! head -c 8 "$shot" 2>/dev/null | grep -q PNG; then
  echo "$(basename "$program") ended with status $status; screenshot saved: $([ -s "$shot" ] && echo yes || echo no)" >&2
  echo "last lines of its output:" >&2
  grep -v 'ERROR:command_buffer' "$home/output.txt" | tail -n 25 >&2
  exit 1
fi
echo "window shown; screenshot in $shot"
