#!/usr/bin/env bash
# Gathers every text the code marks for translation (Tr, TrC, TrN, TrCN, TR_NOOP, TRC_NOOP in
# src/, and TrC in the web page's web/page-texts.js) into po/sumville.pot, with the
# "TRANSLATORS:" comments above the calls, then brings each language of po/LINGUAS up to date
# with it (msgmerge), starting a missing one with its header and plural rule. Translators then
# fill po/<language>.po; the build compiles them.
#
#   scripts/extract-texts.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
pot=po/sumville.pot

# Sorted file names, and no dates or file positions in the template, so that extracting twice
# from the same code gives the same file (a diff shows only what changed in the texts).
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > po/.files
xgettext --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: \
  --keyword= --keyword=Tr --keyword=TrC:1c,2 --keyword=TrN:1,2 --keyword=TrCN:1c,2,3 \
  --keyword=TR_NOOP --keyword=TRC_NOOP:1c,2 \
  --package-name=Sumville --no-wrap --add-location=file --sort-by-file \
  --force-po --files-from=po/.files --output="$pot.new" 2> >(grep -v -e 'msgid-bugs-address' -e 'Makevars' \
    -e 'MSGID_BUGS_ADDRESS' -e 'specify an --msgid' >&2)
rm -f po/.files
# The web page's own texts, shown before the game has loaded (web/build_site.py inlines them),
# after the game's (msgcat keeps each file's order).
xgettext --language=JavaScript --from-code=UTF-8 --add-comments=TRANSLATORS: \
  --keyword= --keyword=TrC:1c,2 --package-name=Sumville --no-wrap --add-location=file \
  --force-po --output="$pot.page" web/page-texts.js
msgcat --no-wrap --add-location=file --use-first --output-file="$pot.new" "$pot.new" "$pot.page"
rm -f "$pot.page"
sed -i '/^"POT-Creation-Date:/d' "$pot.new"
mv "$pot.new" "$pot"

# The plural rule of each language as its grammar has it (gettext's manual, "Plural forms").
plural_forms() {
  case "$1" in
    fr) echo 'nplurals=2; plural=(n > 1);' ;;
    pl) echo 'nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);' ;;
    *) echo 'nplurals=2; plural=(n != 1);' ;;
  esac
}

while read -r lang; do
  [[ -z "$lang" || "$lang" == \#* ]] && continue
  po="po/$lang.po"
  if [[ ! -f "$po" ]]; then
    {
      printf '# The game'"'"'s texts in %s.\n' "$lang"
      printf 'msgid ""\nmsgstr ""\n'
      printf '"Project-Id-Version: Sumville\\n"\n'
      printf '"Language: %s\\n"\n' "$lang"
      printf '"MIME-Version: 1.0\\n"\n'
      printf '"Content-Type: text/plain; charset=UTF-8\\n"\n'
      printf '"Content-Transfer-Encoding: 8bit\\n"\n'
      printf '"Plural-Forms: %s\\n"\n' "$(plural_forms "$lang")"
    } > "$po"
    echo "extract-texts: started $po"
  fi
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" "$pot"
done < po/LINGUAS
echo "extract-texts: $(grep -c '^msgid ' "$pot") entries in $pot (the header's included)"
