// What a language's catalogue (po/<name>.po) says for the game's English texts, read the way
// translators write it, so that the browser tests can tell a text of the language from English
// left showing. An entry left empty shows its English.
import { readFileSync } from 'node:fs';

const unquote = (text) => JSON.parse(text.trim().replace(/\\(?!["\\nt])/g, '\\\\'));

// english -> the texts each entry with that English shows (its English when untranslated)
export function readCatalogue(path) {
  const texts = new Map();
  let entry = null;
  let field = null;
  const finish = () => {
    if (entry && entry.msgid) {
      const forms = Object.values(entry.forms);
      const shown = forms.filter((f) => f !== '');
      for (const english of [entry.msgid, entry.plural]) {
        if (english === undefined) continue;
        if (!texts.has(english)) texts.set(english, []);
        texts.get(english).push(shown.length > 0 ? shown : [english]);
      }
    }
    entry = null;
    field = null;
  };
  for (const raw of readFileSync(path, 'utf8').split('\n')) {
    const line = raw.trim();
    if (line === '') { finish(); continue; }
    if (line.startsWith('#')) continue;
    if (line.startsWith('"')) {
      if (field === 'msgid' || field === 'plural' || field === 'context') entry[field] += unquote(line);
      else if (field !== null) entry.forms[field] += unquote(line);
      continue;
    }
    const [, keyword, rest] = line.match(/^(\S+)\s+(.*)$/) || [];
    if ((keyword === 'msgid' || keyword === 'msgctxt') && entry && Object.keys(entry.forms).length > 0) finish();
    if (!entry) entry = { context: '', msgid: '', forms: {} };
    if (keyword === 'msgctxt') { field = 'context'; entry.context = unquote(rest); }
    else if (keyword === 'msgid') { field = 'msgid'; entry.msgid = unquote(rest); }
    else if (keyword === 'msgid_plural') { field = 'plural'; entry.plural = unquote(rest); }
    else if (keyword === 'msgstr') { field = 0; entry.forms[0] = unquote(rest); }
    else if (/^msgstr\[\d+\]$/.test(keyword)) { field = Number(keyword.slice(7, -1)); entry.forms[field] = unquote(rest); }
  }
  finish();
  return {
    // Whether its translations need letters beyond the web page's base font (ASCII, × and ÷).
    extraLetters: [...texts.values()].flat(2).some((text) => /[^\x20-\x7e×÷\n]/u.test(text)),
    // The texts `english` may show as in this language (any of its entries, any plural form).
    shown: (english) => (texts.get(english) || [[english]]).flat(),
    // English that no entry of this language shows as it is: seeing it means English left showing.
    foreign: (text) => texts.has(text) && !texts.get(text).some((forms) => forms.includes(text)),
  };
}
