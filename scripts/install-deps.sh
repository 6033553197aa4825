#!/usr/bin/env bash
# Installs the Debian packages Playroom builds, runs and tests with (root or sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libmpg123-dev
  libsqlite3-dev sqlite3 libspng-dev libdeflate-dev zlib1g-dev libgif-dev libcurl4-openssl-dev libpugixml-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-liberation fonts-wqy-microhei fonts-symbola espeak-ng sox lame xvfb xauth evilwm xfonts-base
  python3 python3-pil python3-fonttools optipng fonts-comfortaa
  help2man dpkg-dev file lintian desktop-file-utils appstream
)
# The WebAssembly build and its browser tests (tclsh generates SQLite's single-file source).
# Installed without recommends: chromium's would bring a desktop's worth of services.
web_packages=(emscripten binaryen node-acorn chromium tcl)
# A machine whose Node.js comes with its own npm must not get Debian's.
command -v npm >/dev/null || web_packages+=(npm)

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_web < <(missing_of "${web_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_web[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  # A machine that has just booted may still be updating itself: wait for the package lock.
  apt=(apt-get -o DPkg::Lock::Timeout=600)
  $sudo_cmd "${apt[@]}" update -qq
  [ ${#missing[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive $sudo_cmd "${apt[@]}" install -y -qq "${missing[@]}"
  [ ${#missing_web[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive $sudo_cmd "${apt[@]}" install -y -qq --no-install-recommends "${missing_web[@]}"
fi
