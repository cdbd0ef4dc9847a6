#!/usr/bin/env bash
# end_signal_program.sh TAVRIN SIGNAL [SIGNAL2]
# Starts the real program in a throw-away home (offscreen platform), waits until it has counted
# itself in (BrowseInstance.txt in its data folder), sends SIGNAL, and, when given, SIGNAL2 a
# moment later while the shutdown runs. The program must end by itself within the time-out, with
# status 0, and leave no instance count behind: the orderly shutdown ran.
set -uo pipefail
program=$1
first=$2
second=${3:-}
home=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -m 700 -p "$home/runtime"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
unset APPDATA SUITE_QUIT_AFTER_MS SUITE_SCREENSHOT
# An existing per-user folder is taken as the data folder (else the program folder would be).
mkdir -p "$home/data/Tavrin"
count=$home/data/Tavrin/BrowseInstance.txt

fail() {
  echo "$*" >&2
  echo "last lines of its output:" >&2
  grep -v 'ERROR:command_buffer' "$home/output.txt" | tail -n 20 >&2
  exit 1
}

"$program" > "$home/output.txt" 2>&1 &
pid=$!
for _ in $(seq 600); do
  [[ -s "$count" ]] && break
  kill -0 "$pid" 2>/dev/null || fail "tavrin ended before it counted itself in"
  sleep 0.1
done
[[ -s "$count" ]] || fail "tavrin did not count itself in within 60 s"
# The main window has loaded when it is counted in; let it reach its event loop.
sleep 1

kill -s "$first" "$pid"
if [[ -n "$second" ]]; then
  sleep 0.2
  kill -s "$second" "$pid" 2>/dev/null
fi
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "tavrin still runs 20 s after SIG$first${second:+ and SIG$second}"
fi
wait "$pid"
status=$?
pid=
[[ "$status" -eq 0 ]] || fail "tavrin ended with status $status after SIG$first (killed by the signal: $((status - 128)))"
[[ -e "$count" ]] && fail "BrowseInstance.txt stayed behind after SIG$first: the shutdown was skipped"
[[ -e "$home/data/Tavrin/BrowseInstance.lck" ]] && fail "the instance lock file stayed behind"
echo "SIG$first${second:+ then SIG$second}: tavrin shut down in order"
