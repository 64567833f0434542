#!/usr/bin/env bash
# Prints the game's speed figures in one run (nothing asserts them), each with the quality level
# it ran at:
#   - the headless frame cost of the town (world.advance only);
#   - the town drawn at 1280x720 by Mesa's llvmpipe under Xvfb at the default (adapting) quality,
#     and, pinned at the level it settled at, the town over a frame that draws only the interface
#     and over glmark2-es2's shadow scene at the same size, all under one X server, one after
#     the other, so the ratios hold on a busy machine even when the milliseconds do not; with
#     the 3D scene alone over glmark2, and glmark2 over the interface-only frame, to read them by;
#   - the town in headless Chromium (SwiftShader) on a phone held sideways, 844x390 at 2x;
#   - the web download, gzip-compressed, and the page's Lighthouse mobile scores (npm).
# Launch to the first frame comes last. CPU figures move with the machine's load: read ratios.
#
#   scripts/game-figures.sh [--no-web]   (--no-web: only the native figures)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
web=1
[[ "${1:-}" == "--no-web" ]] && web=0
bash scripts/deps.sh >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target sumville >/dev/null
game="$root/build/native/sumville"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/town.txt" <<'SCRIPT'
wait 5
tap Button_Play
wait 3
try-tap Button_CloseHelp
stick 0 1 10
wait 10
SCRIPT
echo "== headless town (world.advance per frame, 1/60 s frames)"
"$game" --headless --seed 5 --profile "$work/headless" --script "$work/town.txt" --frame-times 2>&1 >/dev/null |
  grep '^headless frames'

# Everything drawn by llvmpipe runs under one X server, one program after the other.
cat >"$work/window-figures.sh" <<SCRIPT
set -euo pipefail
town() { "$game" --seed 5 --profile "\$(mktemp -d -p "$work")" --script "$root/docs/scripts/town.txt" --frames "\$1" --print-frame-times "\${@:2}" 2>/dev/null; }
median() { sed -n 's/^ *whole frame *[0-9.]* *\([0-9.]*\).*/\1/p' | head -1; }
settled() { sed -n "s/^ *at level \$level: *[0-9.]* *\([0-9.]*\).*/\1/p" | head -1; }
town 600 >"$work/auto.txt"
# The level it settled at: the one it ended at, once it has run two seconds there; else (a try
# one level up under way when the run ends) the one most frames ran at.
level=\$(sed -n 's/.*ended at \([0-9]\).*/\1/p' "$work/auto.txt")
ended=\$(sed -n "s/^ *at level \$level: .*(\([0-9]*\) frames)/\1/p" "$work/auto.txt")
if [[ -z "\$level" || "\${ended:-0}" -lt 120 ]]; then
  level=\$(sed -n 's/.*frames at each level: //p' "$work/auto.txt" | tr ' ' '\n' | paste - - | sort -k2 -n | tail -1 | cut -d: -f1)
fi
town 240 --quality "\$level" >"$work/pinned.txt"
town 240 --quality "\$level" --interface-only >"$work/interface.txt"
town 240 --quality "\$level" --scene-only >"$work/scene.txt"
samples=0; [[ \$level == 0 ]] && samples=4; [[ \$level == 1 ]] && samples=2
glmark2-es2 --size 1280x720 --visual-config samples=\$samples -b shadow:duration=5 2>&1 | sed -n 's/.*FrameTime: \([0-9.]*\) ms.*/\1/p' >"$work/glmark.txt"
town 240 --quality "\$level" >"$work/pinned2.txt"
echo "\$(median <"$work/auto.txt") \$(settled <"$work/auto.txt") \$level \$(median <"$work/pinned.txt") \$(median <"$work/interface.txt") \$(cat "$work/glmark.txt") \$(median <"$work/pinned2.txt") \$(median <"$work/scene.txt")" >"$work/figures.txt"
SCRIPT
echo "== the town drawn at 1280x720 by the software rasterizer"
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/window-figures.sh"
sed -n '/^frame times/,$p' "$work/auto.txt" | sed 's/^/  /'
read -r auto settled level pinned interface glmark pinned2 scene <"$work/figures.txt"
python3 - "$auto" "$settled" "$level" "$pinned" "$interface" "$glmark" "$pinned2" "$scene" <<'PY'
import sys
auto, settled, level, pinned, interface, glmark, pinned2, scene = sys.argv[1:]
auto, settled, pinned, interface, glmark, pinned2, scene = map(float, (auto, settled, pinned, interface, glmark, pinned2, scene))
town = (pinned + pinned2) / 2  # the town before and after the yardsticks, to even out the load
print(f"town frame, default quality (adapting): median {auto:.1f} ms over all frames, {settled:.1f} ms at the level it settled at ({level})")
print(f"town at level {level}: {pinned:.1f} ms before the yardsticks, {pinned2:.1f} ms after")
print(f"town / interface-only frame, level {level}: {town:.1f} / {interface:.1f} ms = {town / interface:.2f}")
samples = {"0": 4, "1": 2}.get(level, 0)
print(f"town / glmark2-es2 shadow scene, 1280x720, level {level} (glmark2 with {samples}x MSAA, as the town): {town:.1f} / {glmark:.1f} ms = {town / glmark:.2f}")
# What the two ratios are made of: the 3D scene without the interface (which glmark2 does not
# draw), and what the simplest shadowed scene costs over an interface-only frame on this machine.
print(f"  3D scene alone (no interface) / glmark2: {scene:.1f} / {glmark:.1f} ms = {scene / glmark:.2f}")
print(f"  glmark2 / interface-only frame: {glmark:.1f} / {interface:.1f} ms = {glmark / interface:.2f}")
PY

if [[ $web -eq 1 ]]; then
  echo "== the browser build (headless Chromium with SwiftShader, a phone held sideways)"
  bash scripts/web.sh --no-serve >/dev/null
  site="$root/build/web/site"
  total=0
  for file in index.html sumville.js sumville.wasm sumville.data manifest.webmanifest sw.js icon-192.png icon-512.png; do
    total=$((total + $(gzip -9 -c "$site/$file" | wc -c)))
  done
  echo "web download, whole site, gzip -9: $((total / 1024)) KB ($total bytes)"
  browser_tests="$root/tests/browser"
  if [[ ! -f "$browser_tests/node_modules/.package-lock.json" ]]; then
    (cd "$browser_tests" && npm ci --no-audit --no-fund --silent)
  fi
  node "$browser_tests/figures.mjs" --site "$site" --seconds 0 | grep -E 'frames a second|first frame'
  bash scripts/lighthouse.sh --site "$site"
fi

echo "== launch to the first frame (window, start menu)"
start=$(date +%s.%N)
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --profile "$work/first" --frames 1 >/dev/null 2>&1
end=$(date +%s.%N)
python3 -c "print(f'launch to first frame, Xvfb start-up included: {($end - $start) * 1000:.0f} ms')"
