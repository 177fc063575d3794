#!/usr/bin/env bash
# Runs each fuzz target briefly on its seed corpus; fails on any crash, leak or time-out.
set -euo pipefail
bin=${1:?usage: fuzz.sh BIN_DIR}
seconds=${FUZZ_SECONDS:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
for target in "$bin"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  cp -r "$root/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  (cd "$corpus" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus")
  rm -rf "$corpus"
done
