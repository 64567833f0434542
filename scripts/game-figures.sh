#!/usr/bin/env bash
# Prints the game's speed figures (nothing asserts them): the headless frame cost of the town,
# the frame time of the town drawn at 1280x720 by Mesa's software rasterizer, and the time from
# launch to the first frame. Figures vary with the machine's load: run it on a quiet machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target sumville >/dev/null
game=build/native/sumville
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
echo "== the town drawn at 1280x720 by the software rasterizer"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --seed 5 --profile "$work/window" \
  --script docs/scripts/town.txt --frames 240 --print-frame-times 2>&1 | sed -n '/^frame times/,$p'
echo "== launch to the first frame (window, start menu)"
start=$(date +%s.%N)
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --profile "$work/first" --frames 1 >/dev/null 2>&1
end=$(date +%s.%N)
python3 -c "print(f'launch to first frame, Xvfb start-up included: {($end - $start) * 1000:.0f} ms')"
