#!/usr/bin/env bash
# Runs the real game window under a virtual X display for a few frames, saves the last one and
# checks that it shows a picture.
#   run_window_test.sh SUMVILLE OUTPUT_PREFIX game|demo PYTHON
# "game" starts the game at build index 0 with a fresh profile folder; "demo" shows the
# renderer's showcase, whose shading, shadows and fog make thousands of colours (a sky alone
# has a few hundred), and prints its frame times.
set -euo pipefail

sumville="$1"
prefix="$2"
case_name="$3"
python="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
shot="$prefix.png"
rm -f "$shot"

args=(--frames 20 --screenshot "$shot")
min_colours=2
if [[ "$case_name" == demo ]]; then
  # Pinned at the best level: the picture must not depend on how busy the machine is.
  args+=(--demo --print-frame-times --quality 0)
  min_colours=2000
else
  profile="$prefix-profile"
  rm -rf "$profile"
  args+=(--profile "$profile")
fi

xvfb_log="$prefix-xvfb.log"
status=0
xvfb-run -a -e "$xvfb_log" -s "-screen 0 1280x720x24" "$sumville" "${args[@]}" || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: sumville exited with $status; the X server said:"
  cat "$xvfb_log" || true
  exit 1
fi
"$python" "$here/check_png.py" "$shot" --size 1280x720 --min-colours "$min_colours"
