#!/usr/bin/env bash
# Installs what building, running and testing Quorvane needs on Debian 12.
# Usage: tools/deps.sh [run|test]   (run: build and run only; test: everything)
set -euo pipefail
what=${1:-test}

packages=(cmake g++ make pkgconf qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6
          qt6-image-formats-plugins libxcb-shape0-dev libxcb-xfixes0-dev libgl-dev fp-utils)
if [ "$what" = test ]; then
    packages+=(clang libclang-rt-14-dev xvfb openbox picom xdotool x11-utils x11-xserver-utils
               imagemagick desktop-file-utils clang-format libxcb-randr0-dev xfwm4 mutter kwin-x11 dbus-bin)
    # The install and package tests: validators, cpack's dependency scan, lintian.
    packages+=(appstream man-db dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
