#!/usr/bin/env bash
# Builds and tests every preset in turn (native, debug with sanitizers, web under node), then runs
# the browser tests on the web build, stopping at the first failure. The last line is always
# "N passed, N failed" summed over the presets and the browser tests; a configure or build step
# that fails counts as one failed test.
#
#   scripts/test.sh            everything, as CI runs it
#   scripts/test.sh native     one preset only (native, debug or web)
#   scripts/test.sh browser    only the browser tests (builds the web preset's site first)
set -euo pipefail

case "${1:-all}" in
  all | native | debug | web | browser) only="${1:-all}" ;;
  *)
    echo "usage: scripts/test.sh [native|debug|web|browser]" >&2
    exit 2
    ;;
esac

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

# Configures and builds one preset; a failure ends the run.
build_preset() {
  local preset="$1" started=$SECONDS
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
}

case "$only" in
  all) presets=(native debug web) ;;
  browser) presets=() ;;
  *) presets=("$only") ;;
esac

for preset in "${presets[@]}"; do
  banner "preset $preset"
  started=$SECONDS
  build_preset "$preset"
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

# Browser tests (tests/browser): the site the web preset just built (build/web/site) played on
# an emulated phone in Debian's Chromium, driven by npm's playwright-core, which npm installs
# into tests/browser/node_modules from the committed lock file when that changed. The runner's
# last line, "N passed, N failed", joins the count.
if [[ $only != all && $only != browser ]]; then exit 0; fi
banner "browser tests"
started=$SECONDS
if [[ $only == browser ]]; then build_preset web; fi
browser_tests="$root/tests/browser"
if [[ ! -f "$browser_tests/node_modules/.package-lock.json" ||
      "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]]; then
  if ! (cd "$browser_tests" && npm ci --no-audit --no-fund); then
    failed=$((failed + 1))
    banner "browser tests: npm could not install playwright-core"
    exit 1
  fi
fi
status=0
node "$browser_tests/run.mjs" --site "$root/build/web/site" --shots "$root/build/web/browser-shots" 2>&1 |
  tee "$log" || status=$?
line="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)"
if [[ -n "$line" ]]; then
  passed=$((passed + $(sed -E 's/^([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.* ([0-9]+) failed$/\1/' <<<"$line")))
else
  failed=$((failed + 1))
  if [[ $status -eq 0 ]]; then status=1; fi
fi
if [[ $status -ne 0 ]]; then
  banner "browser tests FAILED after $((SECONDS - started)) s"
  exit 1
fi
banner "browser tests: ok in $((SECONDS - started)) s"
