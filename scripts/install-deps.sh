#!/usr/bin/env bash
# Installs every Debian package that building, testing, fuzzing, benchmarking and running the
# programs need. Safe to run again: it installs only what is missing, and updates the package
# lists once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-webengine-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin qt6-webchannel-dev qt6-speech-dev qt6-multimedia-dev
  libqt6sql6-sqlite libsqlite3-dev libqt6opengl6-dev libgl1-mesa-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-liberation2 dbus-daemon
  qt6-speech-flite-plugin gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  clang-14 libclang-rt-14-dev openbox xdotool wmctrl libx11-dev libxtst-dev tesseract-ocr tesseract-ocr-eng
  dpkg-dev desktop-file-utils clang-format python3
  at-spi2-core libatspi2.0-dev dbus-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
