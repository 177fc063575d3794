#!/usr/bin/env bash
# Runs every benchmark program in the bin folder.
set -euo pipefail
bin=${1:?usage: bench.sh BIN_DIR}
status=0
for program in "$bin"/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true || status=1
done
exit $status
