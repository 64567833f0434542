#!/usr/bin/env bash
# Starts the real game window with sound under a virtual X display and checks that whatever the
# machine lacks (a sound card, a whole espeak-ng-data folder) costs one line of the game's own on
# stderr and nothing else: no messages of ALSA's or OpenAL Soft's, no exit.
#   run_quiet_sound_test.sh SUMVILLE OUTPUT_PREFIX
# 1. The machine's own sound, with an empty espeak-ng-data: exactly one line about sound, either
#    "no sound device" (no card) or the voice's (a device opened, the data is missing).
# 2. OpenAL Soft's null device and an empty espeak-ng-data (eSpeak NG's own start would end the
#    game), then a garbled phontab: exactly the voice's line.
set -euo pipefail

sumville="$1"
prefix="$2"
rm -rf "$prefix" && mkdir -p "$prefix/empty/espeak-ng-data" "$prefix/garbled/espeak-ng-data"
installed="$(dirname "$(find /usr/lib /usr/share /usr/local -maxdepth 3 -name phontab -path '*espeak-ng-data*' 2>/dev/null | head -n 1)")"
if [[ -z "$installed" || "$installed" == . ]]; then
  echo "FAIL: no installed espeak-ng-data found"
  exit 1
fi
for entry in "$installed"/*; do
  [[ "$(basename "$entry")" == phontab ]] || ln -s "$entry" "$prefix/garbled/espeak-ng-data/"
done
printf 'this is not a phoneme table\n' > "$prefix/garbled/espeak-ng-data/phontab"

failed=0
# run NAME EXPECTED_SOUND_LINE_PATTERN ENV...: one start of the game; its stderr must hold only
# the game's lines, exactly one of them about sound, matching the pattern.
run() {
  local name="$1" expected="$2"
  shift 2
  local errors="$prefix/$name-stderr.txt"
  local status=0
  env -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL "$@" \
    xvfb-run -a -e "$prefix/$name-xvfb.log" -s "-screen 0 1280x720x24" \
    "$sumville" --frames 3 --profile "$prefix/$name-profile" 2> "$errors" || status=$?
  local others sound
  others="$(grep -v '^\[sumville' "$errors" || true)"
  sound="$(grep -E 'no sound device|eSpeak NG' "$errors" || true)"
  if [[ $status -ne 0 ]]; then
    echo "FAIL ($name): the game exited with $status"
    failed=1
  fi
  if [[ -n "$others" ]]; then
    echo "FAIL ($name): lines on stderr that are not the game's:"
    echo "$others"
    failed=1
  fi
  if [[ "$(printf '%s' "$sound" | grep -c '')" -ne 1 ]] || ! grep -Eq "$expected" <<< "$sound"; then
    echo "FAIL ($name): wanted one line about sound matching /$expected/, got:"
    echo "${sound:-(none)}"
    failed=1
  fi
  echo "--- $name: stderr"
  cat "$errors"
}

run machine-sound 'no sound device|eSpeak NG did not start' ESPEAK_DATA_PATH="$prefix/empty"
run empty-voice 'eSpeak NG did not start .*phontab is missing' ALSOFT_DRIVERS=null ESPEAK_DATA_PATH="$prefix/empty"
run garbled-voice 'eSpeak NG did not start .*phontab' ALSOFT_DRIVERS=null ESPEAK_DATA_PATH="$prefix/garbled"
exit $failed
