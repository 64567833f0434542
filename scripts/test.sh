#!/usr/bin/env bash
# Builds and tests every preset in turn (native, debug with sanitizers, web under node), stopping
# at the first failure. The last line is always "N passed, N failed" summed over the presets; a
# configure or build step that fails counts as one failed test.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh

jobs="$(nproc)"
passed=0
failed=0
log="$(mktemp)"
trap 'rm -f "$log"; echo "$passed passed, $failed failed"' EXIT

banner() {
  echo
  echo "==================== $* ===================="
}

# Adds the counts from ctest's "X% tests passed, Y tests failed out of Z" line in $log.
count_ctest_results() {
  local line
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)"
  if [[ -z "$line" ]]; then
    return 1
  fi
  local failed_here total
  failed_here="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
  total="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")"
  passed=$((passed + total - failed_here))
  failed=$((failed + failed_here))
}

for preset in native debug web; do
  banner "preset $preset"
  started=$SECONDS
  # The web build compiles Bullet from Debian's source package, fetched once into build/.
  if [[ $preset == web ]] && ! bash scripts/bullet-source.sh; then
    failed=$((failed + 1))
    banner "preset $preset: fetching Bullet's sources FAILED"
    exit 1
  fi
  if ! cmake --preset "$preset" || ! cmake --build --preset "$preset" --parallel "$jobs"; then
    failed=$((failed + 1))
    banner "preset $preset: configure or build FAILED after $((SECONDS - started)) s"
    exit 1
  fi
  status=0
  ctest --preset "$preset" --output-on-failure -j "$jobs" 2>&1 | tee "$log" || status=$?
  if ! count_ctest_results; then
    # ctest stopped before it could report (no tests found, a crash of ctest itself).
    failed=$((failed + 1))
    if [[ $status -eq 0 ]]; then status=1; fi
  fi
  if [[ $status -ne 0 ]]; then
    banner "preset $preset: tests FAILED after $((SECONDS - started)) s"
    exit 1
  fi
  banner "preset $preset: ok in $((SECONDS - started)) s"
done
