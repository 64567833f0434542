#!/usr/bin/env bash
# Renders the pictures in docs/ from the real game under Xvfb: the menu, the town and the build
# menu by playing docs/scripts/*.txt before the window opens, and the challenge and result screens
# through the interface preview tool.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target sumville sumville_ui_preview
profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT
for screen in menu town build; do
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$screen" \
    --script "docs/scripts/$screen.txt" --frames 3 --quality 0 --screenshot "docs/$screen.png" >/dev/null
done
xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville_ui_preview --out "$profiles/p" --size 1280x720 \
  --screen book --screen lightning --screen result >/dev/null
for screen in book lightning result; do cp "$profiles/p-$screen-1280x720.png" "docs/$screen.png"; done
echo "docs/: menu town build book lightning result"
