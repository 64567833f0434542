#!/usr/bin/env bash
# Builds the native game and runs it; arguments go to the game. Paths in the arguments stay
# relative to where this was started.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(
  cd "$root"
  bash scripts/deps.sh
  cmake --preset native >/dev/null
  cmake --build --preset native --target sumville --parallel "$(nproc)"
)
exec "$root/build/native/sumville" "$@"
