#!/usr/bin/env bash
# Makes the Debian package from a finished build, checks its desktop entries, unpacks it into a
# throw-away root and starts each installed program there once under an X server of its own,
# until its main window shows its title. Exits non-zero when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${BUILD_DIR:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb")"
echo "depends: $(dpkg-deb -f "$deb" Depends)"

root=$work/root
dpkg-deb -x "$deb" "$root"
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry"
done
for program in tavrin quorrel lindhop; do
  [ -f "$root/usr/share/applications/$program.desktop" ] || { echo "no desktop entry for $program"; exit 1; }
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$program.svg" ] || { echo "no icon for $program"; exit 1; }
  [ -x "$root/usr/bin/$program" ] || { echo "no $program in the package's bin"; exit 1; }
done

# Each installed program in a home of its own, started by its link in bin/, until a window
# with its title shows; then it is ended.
expect_title() { # program title-pattern
  local program=$1 pattern=$2 home="$work/home-$1"
  mkdir -p "$home"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb \
    bash scripts/own-display.sh bash -c '
      "$0" >"$1/out.log" 2>&1 & pid=$!
      for _ in $(seq 1 120); do
        if xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; then
          echo "$(basename "$0"): window \"$(xdotool search --onlyvisible --name "$2" getwindowname | head -1)\""
          kill $pid; wait $pid 2>/dev/null; exit 0
        fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.5
      done
      echo "$(basename "$0") showed no window named $2; its output:"; cat "$1/out.log"
      kill $pid 2>/dev/null; exit 1' "$root/usr/bin/$program" "$home" "$pattern"
}
expect_title tavrin " - Tavrin$"
expect_title quorrel "^Quorrel"
expect_title lindhop "^Internet History,Temp Files, Cookies Viewer"
echo "package check passed"
