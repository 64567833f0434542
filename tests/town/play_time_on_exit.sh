#!/usr/bin/env bash
# A short visit to the town, ended by the end of a headless script or by closing the window,
# reaches the saved per-day record (it is saved every 30 s otherwise, so 22 s would count 0).
#   play_time_on_exit.sh SUMVILLE WORK_FOLDER headless|window PYTHON
set -euo pipefail

sumville="$1"
work="$2"
case_name="$3"
python="$4"
profile="$work/profile"
rm -rf "$work"
mkdir -p "$work"

cat >"$work/visit.txt" <<'SCRIPT'
wait 4.5
tap Button_Play
wait 3
wait 22
SCRIPT
echo "dump" >"$work/look.txt"

if [[ "$case_name" == window ]]; then
  # The script plays the visit, then the window opens for a few frames and is closed.
  xvfb-run -a -s "-screen 0 1280x720x24" "$sumville" --profile "$profile" --script "$work/visit.txt" --frames 5 \
    >"$work/run.log" 2>&1
else
  "$sumville" --headless --seed 7 --profile "$profile" --script "$work/visit.txt" >"$work/run.log" 2>&1
fi

# A second run reads what the first one saved (its store: the menu has not loaded the game yet).
"$sumville" --headless --profile "$profile" --script "$work/look.txt" 2>/dev/null | tail -n 1 >"$work/dump.json"
"$python" - "$work/dump.json" <<'CHECK'
import json, sys
record = json.load(open(sys.argv[1]))["prefs"].get("m_progress_Days", "")
days = [entry.split() for entry in record.split(";") if entry.strip()]
seconds = int(days[-1][9]) if days else 0
# 22 s in town, and up to the loading bar's last second
if not 22 <= seconds <= 25:
    sys.exit(f"FAIL: the visit saved {seconds} s of play (record {record!r})")
print(f"the visit saved {seconds} s of play")
CHECK
