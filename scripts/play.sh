#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Playroom and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec ./build/playroom "$@"
