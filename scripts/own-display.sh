#!/usr/bin/env bash
# Runs a command on an X server of its own, then stops the server.
# The tests that drive real windows run side by side; on one shared server another test's window
# takes the activation and the keyboard focus from theirs. Xvfb picks a free display number
# itself (-displayfd), so parallel starts never race for one.
set -u
dir=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
read -r display <"$dir/display" || true
if [[ -z "${display:-}" ]]; then
  echo "own-display: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
