#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

# The WebAssembly build and its browser tests in Debian's chromium (PLAYROOM_WEB=0 leaves them
# out). The web libraries are built once into a cache folder that later runs reuse.
if [ "${PLAYROOM_WEB:-1}" != 0 ]; then
  echo "== web build"
  bash scripts/web.sh --build-only
  npm ci --prefix tests/web --no-audit --no-fund --silent
  echo "== web tests"
  ctest --preset web
fi
