#!/usr/bin/env bash
# Prints the page's Lighthouse mobile scores (performance, accessibility, best practices, SEO)
# and the start-up figures behind the performance score, with the long tasks of the start
# (tests/browser/start-tasks.mjs tells which step each is). Run by hand, not by CI: Lighthouse
# comes from npm (lighthouse 12.2.3, the last that runs on Node 20) and drives Debian's chromium
# with SwiftShader, and the site is served compressed from 127.0.0.1. Builds the site first.
#
#   scripts/lighthouse.sh [--site DIR] [--json FILE]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site=""
json=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --site) site="$2"; shift ;;
    --json) json="$2"; shift ;;
    *) echo "lighthouse.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [[ -z "$site" ]]; then
  bash "$root/scripts/web.sh" --no-serve >/dev/null
  site="$root/build/web/site"
fi

work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
node "$root/tests/browser/serve.mjs" --site "$site" >"$work/url" &
server_pid=$!
for _ in $(seq 50); do [[ -s "$work/url" ]] && break; sleep 0.1; done
url="$(head -1 "$work/url")"
[[ -n "$url" ]] || { echo "lighthouse.sh: the site server did not start" >&2; exit 1; }

report="${json:-$work/report.json}"
CHROME_PATH="$(command -v chromium)" npx --yes lighthouse@12.2.3 "$url" --quiet --form-factor=mobile \
  --output=json --output-path="$report" \
  --chrome-flags="--headless=new --no-sandbox --use-gl=swiftshader --enable-unsafe-swiftshader --user-data-dir=$work/profile" \
  >/dev/null 2>"$work/log" || { tail -20 "$work/log" >&2; exit 1; }

node -e '
const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const score = (id) => Math.round(report.categories[id].score * 100);
const audit = (id) => report.audits[id] ? report.audits[id].displayValue : "?";
console.log(`Lighthouse ${report.lighthouseVersion}, mobile, ${report.requestedUrl}`);
console.log(`  performance ${score("performance")}, accessibility ${score("accessibility")}, ` +
            `best practices ${score("best-practices")}, SEO ${score("seo")}`);
console.log(`  first contentful paint ${audit("first-contentful-paint")}, largest ${audit("largest-contentful-paint")}, ` +
            `total blocking time ${audit("total-blocking-time")}, speed index ${audit("speed-index")}`);
// The long tasks behind the blocking time, as run on the slowed CPU of the report (a trace of
// the start, tests/browser/start-tasks.mjs, tells which step of the start each is).
const tasks = report.audits["long-tasks"] && report.audits["long-tasks"].details ? report.audits["long-tasks"].details.items : [];
if (tasks.length)
  console.log("  long tasks: " + tasks.map((t) => `${Math.round(t.duration)} ms (${t.url.replace(/^.*\//, "").replace(/\?.*/, "") || "the page"})`).join(", "));
for (const id of ["performance", "accessibility", "best-practices", "seo"])
  for (const ref of report.categories[id].auditRefs) {
    const a = report.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative")
      console.log(`  (${id}: ${a.title}: ${a.displayValue || a.score})`);
  }
' "$report"
