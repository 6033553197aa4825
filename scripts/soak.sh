#!/usr/bin/env bash
# A longer monkey soak than CI runs: the fixed-seed soak for MINUTES simulated minutes (default
# 600) and the fresh-seed soak, in the normal build, or under the sanitizers with --asan.
#   scripts/soak.sh [--asan] [MINUTES] [SEED]
# SEED repeats a fresh-seed run that failed (CI prints it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
dir=build
if [ "${1:-}" = "--asan" ]; then
  preset=asan
  dir=build-asan
  shift
fi
export PLAYROOM_SOAK_MINUTES=${1:-600}
[ -n "${2:-}" ] && export PLAYROOM_SOAK_SEED=$2
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target test_soak
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$dir/test_soak"
