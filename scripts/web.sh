#!/usr/bin/env bash
# Sets up, builds and serves the game in the browser (WebAssembly):
#   bash scripts/web.sh [--port N]    serves build-web/deploy/ on 127.0.0.1 (default port 8000)
#                                     as a static host would
#   bash scripts/web.sh --build-only  sets up and builds without serving
# The first run installs Debian's emscripten and builds the libraries from Debian's sources
# into a cache folder (scripts/web-deps.sh), which later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="${2:?--port wants a number}"; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/install-deps.sh
bash scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
[ "$build_only" = 1 ] && exit 0
exec node web/serve.mjs build-web/deploy --port "$port"
