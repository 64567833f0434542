#!/usr/bin/env bash
# Renders the pictures in docs/ from the real game under Xvfb, each by playing its script in
# docs/scripts/ (the same commands as --headless) before the window opens: nothing is staged,
# every screen is one a child reaches by walking and tapping.
#   scripts/screenshots.sh [--languages]   (--languages: only the pictures in other languages)
set -euo pipefail
only_languages=0
if [[ "${1:-}" == "--languages" ]]; then only_languages=1; fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target sumville
profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT
screens="menu age town help build map book lightning result seehow-frames seehow-line seehow-groups seehow-steps languages"
for screen in $screens; do
  (( only_languages )) && break
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$screen" \
    --script "docs/scripts/$screen.txt" --frames 3 --quality 0 --screenshot "docs/$screen.png" >/dev/null
done
# The parents' gate, then the corner over a profile that holds a fortnight of a six-year-old's
# play at Just right up to today, simulated by the learner simulation (the real picker and model
# against a simulated child) and written in the store's own format, so the game starts as on a
# fresh installation and the gate asks the same question as in docs/scripts/parents.txt.
if (( ! only_languages )); then
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/gate" \
    --script docs/scripts/gate.txt --frames 3 --quality 0 --screenshot docs/gate.png >/dev/null
fi
cmake --build --preset native --target sumville_learner_simulation
today=$(( $(date -u -d "$(date +%F) 12:00" +%s) / 86400 ))
fortnight="$(build/native/sumville_learner_simulation --fortnight "$today" 6)"
model="$(sed -n 1p <<<"$fortnight" | sed "s/'/''/g")"
days="$(sed -n 2p <<<"$fortnight" | sed "s/'/''/g")"
fortnight_profile() {
  mkdir -p "$1"
  # Level 3 is Just right, age setting 2 a six-year-old.
  sqlite3 "$1/progress.sqlite3" \
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,
       value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));
     PRAGMA application_id = 1398099286; PRAGMA user_version = 1;
     INSERT INTO preferences (key, value) VALUES ('m_progress_Days', '$days'), ('m_learning_Model', '$model'),
       ('m_setting_Level', 3), ('m_setting_Age', 2);"
}
for page in parents parents-facts; do
  (( only_languages )) && break
  fortnight_profile "$profiles/$page"
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$page" \
    --script "docs/scripts/$page.txt" --frames 3 --quality 0 --screenshot "docs/$page.png" >/dev/null
done
# The start menu, a book and the report in the two languages whose words run longest, played by
# the same scripts (the gate's question is the same in every language).
languages="pl de"
for language in $languages; do
  for screen in menu book; do
    xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$screen-$language" \
      --language "$language" --script "docs/scripts/$screen.txt" --frames 3 --quality 0 \
      --screenshot "docs/$screen-$language.png" >/dev/null
  done
  fortnight_profile "$profiles/parents-$language"
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/parents-$language" \
    --language "$language" --script docs/scripts/parents.txt --frames 3 --quality 0 \
    --screenshot "docs/parents-$language.png" >/dev/null
done
# Three children on one device (their plots drawn, the roster's pictures and names): the start
# menu asks who is playing, and the parents' corner shows them.
for screen in children family; do
  (( only_languages )) && break
  mkdir -p "$profiles/$screen"
  sqlite3 "$profiles/$screen/progress.sqlite3" \
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,
       value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));
     PRAGMA application_id = 1398099286; PRAGMA user_version = 1;
     INSERT INTO preferences (key, value) VALUES ('m_now_Number_Ground', 2), ('m_now_Money', 120),
       ('child2/m_now_Number_Ground', 4), ('child3/m_now_Number_Ground', 1),
       ('m_family_Children', '0 3 1 1 Sam' || char(10) || '1 2 2 1 Mia' || char(10) || '2 4 4 0 Leo' || char(10));"
  xvfb-run -a -s "-screen 0 1280x720x24" build/native/sumville --seed 5 --profile "$profiles/$screen" \
    --script "docs/scripts/$screen.txt" --frames 3 --quality 0 --screenshot "docs/$screen.png" >/dev/null
done
if (( only_languages )); then
  echo "docs/: menu, book and parents in $languages"
else
  echo "docs/: $screens gate parents parents-facts children family, and menu, book and parents in $languages"
fi
