#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Varlo.
# Quiet and quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh

packages=(
  cmake ninja-build g++ pkg-config nodejs npm
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qtmultimedia qml6-module-qttest qt6-image-formats-plugins
  libjavascriptcoregtk-4.1-dev libcmark-gfm-dev libcmark-gfm-extensions-dev
  libsqlite3-dev libicu-dev nettle-dev libheif-dev fonts-inter fonts-dejavu-core locales ccache
  fonts-noto-core fonts-noto-cjk  # faces for the scripts students write in: Arabic, Hebrew, Devanagari, Thai, CJK
  xvfb libgl1-mesa-dri libglx-mesa0  # snapshots: OpenGL on a private X display, in software
)

# Their download depends on the network: timed apart from the build.
phase "Debian packages" scripts/ensure-packages.sh "${packages[@]}"

# npm packages, pinned by package-lock.json; reinstalled only when the lock changes.
stamp=node_modules/.lock-stamp
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  phase "npm packages" npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
