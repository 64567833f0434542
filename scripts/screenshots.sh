#!/usr/bin/env bash
# Renders the pictures in docs/ from the real game under Xvfb, each by playing its script in
# docs/scripts/ (the same commands as --headless) before the window opens: nothing is staged,
# every screen is one a child reaches by walking and tapping.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target sumville
profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT
screens="menu town help build map book lightning result"
for screen in $screens; do
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$screen" \
    --script "docs/scripts/$screen.txt" --frames 3 --quality 0 --screenshot "docs/$screen.png" >/dev/null
done
echo "docs/: $screens"
