#!/usr/bin/env python3
"""Checks the translators' catalogues in po/ against the texts the code asks for.

    tests/check_catalogues.py [--require-complete] [PO_DIR]
    tests/check_catalogues.py --self-test

For each language of PO_DIR/LINGUAS (default: the po/ beside tests/): msgfmt --check is clean,
every entry of sumville.pot is in the catalogue, none is fuzzy, and each translation uses the
same {1}, {2}... placeholders as its English (a missing one would drop a number from a sentence,
an extra one would show "{3}" to a child). With --require-complete every entry is translated too.
Each problem is printed as "file:line: what", and the exit code is 1.
"""

import os
import re
import subprocess
import sys
import tempfile

PLACEHOLDER = re.compile(r"\{\d+\}")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}


class Entry:
    def __init__(self, line):
        self.line = line
        self.context = None
        self.msgid = None
        self.plural = None
        self.forms = {}  # form index (0 for a plain msgstr) -> text
        self.fuzzy = False

    @property
    def key(self):
        return (self.context or "", self.msgid)


def unquote(text):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError("not a quoted string: " + text)
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), text[1:-1])


def read_po(path):
    """The entries of a .po or .pot (the header's included, msgid ""), obsolete ones left out."""
    entries = []
    entry, field, fuzzy = None, None, False

    def finish():
        nonlocal entry
        if entry is not None and entry.msgid is not None:
            entries.append(entry)
        entry = None

    with open(path, encoding="utf-8") as po:
        for number, raw in enumerate(po, 1):
            line = raw.rstrip("\n")
            if not line.strip():
                finish()
                fuzzy = False
                continue
            if line.startswith("#~"):
                continue
            if line.startswith("#"):
                if line.startswith("#,") and "fuzzy" in line[2:].replace(",", " ").split():
                    fuzzy = True
                continue
            keyword, _, rest = line.partition(" ")
            if keyword.startswith('"'):
                value = unquote(line)
                if field == "msgctxt":
                    entry.context += value
                elif field == "msgid":
                    entry.msgid += value
                elif field == "msgid_plural":
                    entry.plural += value
                elif field is not None:
                    entry.forms[field] += value
                continue
            if keyword in ("msgctxt", "msgid") and entry is not None and entry.forms:
                finish()
            if entry is None:
                entry = Entry(number)
                entry.fuzzy = fuzzy
                fuzzy = False
            value = unquote(rest)
            if keyword == "msgctxt":
                entry.context, field = value, "msgctxt"
            elif keyword == "msgid":
                entry.msgid, field = value, "msgid"
            elif keyword == "msgid_plural":
                entry.plural, field = value, "msgid_plural"
            elif keyword == "msgstr":
                field = 0
                entry.forms[0] = value
            elif keyword.startswith("msgstr["):
                field = int(keyword[7:-1])
                entry.forms[field] = value
    finish()
    return entries


def problems(po_dir, require_complete, msgfmt="msgfmt"):
    found = []
    pot_path = os.path.join(po_dir, "sumville.pot")
    wanted = [e for e in read_po(pot_path) if e.msgid != ""]
    with open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8") as linguas:
        languages = [line.strip() for line in linguas if line.strip() and not line.startswith("#")]
    for language in languages:
        path = os.path.join(po_dir, language + ".po")
        if not os.path.isfile(path):
            found.append("%s: missing (scripts/extract-texts.sh starts it)" % path)
            continue
        result = subprocess.run([msgfmt, "--check", "-o", os.devnull, path], capture_output=True, text=True)
        if result.returncode != 0:
            found.extend(result.stderr.strip().splitlines())
        entries = {e.key: e for e in read_po(path)}
        for want in wanted:
            entry = entries.get(want.key)
            name = ("%s | %s" % want.key) if want.context else want.msgid
            if entry is None:
                found.append("%s: %r is not in it (run scripts/extract-texts.sh)" % (path, name))
                continue
            where = "%s:%d" % (path, entry.line)
            if entry.fuzzy:
                found.append("%s: %r is fuzzy: review it and remove the flag" % (where, name))
            english = set(PLACEHOLDER.findall(entry.msgid)) | set(PLACEHOLDER.findall(entry.plural or ""))
            for form, text in sorted(entry.forms.items()):
                if not text:
                    if require_complete:
                        found.append("%s: %r is not translated%s" % (
                            where, name, " (form %d)" % form if entry.plural is not None else ""))
                    continue
                shown = set(PLACEHOLDER.findall(text))
                # A singular form may say "one" for {1} ("une pièce"); other placeholders must all be there.
                needed = english if entry.plural is None else english - ({"{1}"} if form == 0 else set())
                if shown - english or needed - shown:
                    found.append("%s: %r: form %d has %s where the English has %s" % (
                        where, name, form, sorted(shown) or "no placeholder", sorted(english) or "none"))
    return found


HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n' \
         '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n\n'


def self_test():
    """A scratch po/ with each fault once; each is reported, and a sound catalogue passes."""
    pot = HEADER + 'msgid "Play"\nmsgstr ""\n\nmsgctxt "a button"\nmsgid "Back"\nmsgstr ""\n\n' \
                   'msgid "{1} coin"\nmsgid_plural "{1} coins"\nmsgstr[0] ""\nmsgstr[1] ""\n'
    sound = HEADER + 'msgid "Play"\nmsgstr "Jugar"\n\nmsgctxt "a button"\nmsgid "Back"\nmsgstr "Atrás"\n\n' \
                     'msgid "{1} coin"\nmsgid_plural "{1} coins"\nmsgstr[0] "una moneda"\nmsgstr[1] "{1} monedas"\n'
    cases = {
        "sound": (sound, False, None),
        "missing entry": (sound.replace('msgctxt "a button"\n', 'msgctxt "a direction"\n'), False, "is not in it"),
        "fuzzy": (sound.replace('msgid "Play"', '#, fuzzy\nmsgid "Play"'), False, "is fuzzy"),
        "lost placeholder": (sound.replace('"{1} monedas"', '"monedas"'), False, "form 1 has"),
        "extra placeholder": (sound.replace('"Jugar"', '"Jugar {2}"'), False, "form 0 has"),
        "untranslated, complete asked": (sound.replace('"Jugar"', '""'), True, "is not translated"),
        "untranslated, allowed": (sound.replace('"Jugar"', '""'), False, None),
        "msgfmt": (sound.replace('msgstr[1] "{1} monedas"\n', ''), False, "es.po:"),
    }
    failures = []
    for name, (text, complete, expected) in cases.items():
        with tempfile.TemporaryDirectory() as scratch:
            for file, body in (("sumville.pot", pot), ("es.po", text), ("LINGUAS", "es\n")):
                with open(os.path.join(scratch, file), "w", encoding="utf-8") as out:
                    out.write(body)
            found = problems(scratch, complete)
        if expected is None and found:
            failures.append("%s: reported %s" % (name, found))
        if expected is not None and not any(expected in line for line in found):
            failures.append("%s: nothing said %r (got %s)" % (name, expected, found))
    for failure in failures:
        print("self-test: " + failure)
    print("self-test: %s" % ("FAILED" if failures else "every fault is reported"))
    return 1 if failures else 0


def main(argv):
    args = argv[1:]
    if args == ["--self-test"]:
        return self_test()
    require_complete = "--require-complete" in args
    args = [a for a in args if a != "--require-complete"]
    po_dir = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "po")
    found = problems(po_dir, require_complete)
    for line in found:
        print(line)
    if found:
        print("%d problem(s) in the catalogues" % len(found))
        return 1
    print("every catalogue holds every text, with its placeholders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
