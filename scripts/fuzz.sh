#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs them all at once, each for
# SECONDS (default 300), then prints executions and findings per target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Seeds come from fuzz/corpus/<corpus>/ and are copied, so new inputs stay in build-fuzz/.
# A crash leaves its input in build-fuzz/fuzz/crashes/<target>/; replay it with
#   build-fuzz/fuzz_<target> build-fuzz/fuzz/crashes/<target>/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

corpusOf() {
  case "$1" in
    gif_decode) echo gif ;;
    *) echo "$1" ;;
  esac
}

out=build-fuzz/fuzz
mkdir -p "$out"
pids=()
for t in "${targets[@]}"; do
  work="$out/corpus/$t"
  mkdir -p "$work" "$out/crashes/$t"
  seeds="fuzz/corpus/$(corpusOf "$t")"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  # The engine's own log lines (one per bad input) go nowhere; libFuzzer and sanitizer
  # reports still reach the log file.
  "build-fuzz/fuzz_$t" "$work" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/crashes/$t/" \
    >"$out/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}" || true
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo "?")
  found=$(find "$out/crashes/$t" -type f | wc -l)
  printf '%-16s %12s executions  %s finding(s)\n' "$t" "$runs" "$found"
  if [ "$found" -ne 0 ]; then
    status=1
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$out/$t.log" | sed 's/^/    /' || true
  fi
done
exit $status
