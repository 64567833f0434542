#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time: new inputs it finds go to WORK/corpus (the
# committed seed corpus is only read), a crashing input to WORK/artifacts/, where the failure
# message names it. Replay one with: FUZZER WORK/artifacts/crash-...
#   run_fuzzer.sh FUZZER WORK SEED_CORPUS SECONDS
set -euo pipefail
fuzzer="$1" work="$2" seeds="$3" seconds="$4"
mkdir -p "$work/corpus" "$work/artifacts"
# A fixed seed keeps a CI run repeatable; FUZZ_SEED=0 lets libFuzzer pick one.
exec "$fuzzer" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
