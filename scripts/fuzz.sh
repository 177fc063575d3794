#!/usr/bin/env bash
# Runs each fuzz target briefly on its seed corpus; fails on any crash, leak or time-out, and when a
# target manages fewer than FUZZ_MIN_EXECS executions per second. Crash inputs land in fuzz/artifacts/.
set -euo pipefail
bin=$(cd "${1:?usage: fuzz.sh BIN_DIR}" && pwd)
seconds=${FUZZ_SECONDS:-60}
min_execs=${FUZZ_MIN_EXECS:-1000}
root=$(cd "$(dirname "$0")/.." && pwd)
artifacts="$root/fuzz/artifacts"
mkdir -p "$artifacts"
for target in "$bin"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  log=$(mktemp)
  cp -r "$root/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  status=0
  (cd "$corpus" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$corpus") >"$log" 2>&1 || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    rm -f "$log"
    echo "$name failed (exit $status); inputs in $artifacts" >&2
    exit "$status"
  fi
  execs=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log")
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")
  rm -f "$log"
  echo "$name: $runs runs, $execs per second"
  if [ "${execs:-0}" -lt "$min_execs" ]; then
    echo "$name ran $execs executions per second, fewer than $min_execs" >&2
    exit 1
  fi
done
