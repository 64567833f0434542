#!/usr/bin/env bash
# Prints figures of the browser build, asserting nothing: what a phone downloads (each file and
# the total, gzip-compressed as a static host sends them), the time to the first frame in headless
# Chromium, and the wasm memory after a minute of play. Builds the site first (scripts/web.sh).
#
#   scripts/web-figures.sh [--seconds N]   (N seconds of play, 60 unless told)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=60
if [[ "${1:-}" == "--seconds" && -n "${2:-}" ]]; then seconds="$2"; fi

bash "$root/scripts/web.sh" --no-serve >/dev/null
site="$root/build/web/site"

echo "== transfer size (gzip -9, as served compressed) =="
total_raw=0
total_gz=0
for file in index.html sumville.js sumville.wasm sumville.data manifest.webmanifest sw.js icon-192.png icon-512.png; do
  raw=$(stat -c %s "$site/$file")
  gz=$(gzip -9 -c "$site/$file" | wc -c)
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '  %-22s %8d bytes  %8d gzipped\n' "$file" "$raw" "$gz"
done
# The font travels inside sumville.data; its own size for comparison.
font="$(grep -E '^SV_INTERFACE_FONT:' "$root/build/web/CMakeCache.txt" | cut -d= -f2- || true)"
if [[ -f "$font" ]]; then
  printf '  %-22s %8d bytes  %8d gzipped  (inside sumville.data)\n' "font $(basename "$font")" \
    "$(stat -c %s "$font")" "$(gzip -9 -c "$font" | wc -c)"
fi
printf '  %-22s %8d bytes  %8d gzipped\n' "total" "$total_raw" "$total_gz"

echo
echo "== headless Chromium (SwiftShader, no GPU: frame rates are far below a phone's) =="
browser_tests="$root/tests/browser"
if [[ ! -f "$browser_tests/node_modules/.package-lock.json" ||
      "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]]; then
  (cd "$browser_tests" && npm ci --no-audit --no-fund --silent)
fi
node "$browser_tests/figures.mjs" --site "$site" --seconds "$seconds"
