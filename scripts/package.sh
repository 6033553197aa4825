#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Playroom and makes its Debian package,
# build/playroom_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target package
