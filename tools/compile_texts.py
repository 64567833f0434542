#!/usr/bin/env python3
"""Compiles one translators' catalogue (po/<language>.po) into the game's texts table, at build
time, for both builds.

    compile_texts.py --po FILE --out FILE [--msgfmt PROGRAM]
    compile_texts.py --self-test

The catalogue is checked first: msgfmt --check (format strings, the header, the plural forms),
and no entry may be fuzzy (a translator's guess waiting for review must not reach a child). A
fault fails the build with the catalogue's file:line. Untranslated entries are left out, so the
game shows their English. The table's layout is described in src/platform/text/Catalogue.h;
entries are keyed by a 64-bit FNV-1a hash of context 0x04 English, and two entries with the same
key fail the build. Only the Python standard library is used.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

FORMAT = 1
MOST_FORMS = 6
PLURAL_FORMS = re.compile(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;]+);?")
RULE_CHARACTERS = re.compile(r"^[n0-9\s!=<>&|%+\-*/?:()]+$")


class CatalogueError(Exception):
    pass


def text_key(context, english):
    """The same 64-bit FNV-1a as TextKey in src/platform/text/Catalogue.cpp."""
    value = 0xCBF29CE484222325
    data = (context.encode() + b"\x04" if context else b"") + english.encode()
    for byte in data:
        value ^= byte
        value = (value * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def fuzzy_entries(po_path):
    """Line numbers of the entries flagged fuzzy, the header's excepted."""
    found = []
    flagged_at = None
    with open(po_path, encoding="utf-8") as po:
        for number, line in enumerate(po, 1):
            if line.startswith("#,") and "fuzzy" in line[2:].replace(",", " ").split():
                flagged_at = number
            elif line.startswith("msgid ") and flagged_at is not None:
                if line.strip() != 'msgid ""':
                    found.append(flagged_at)
                flagged_at = None
            elif not line.startswith("#") and not line.strip():
                flagged_at = None
    return found


def read_mo(path):
    """{original: translation} of a compiled .mo, both as gettext joins them."""
    with open(path, "rb") as mo:
        data = mo.read()
    magic = struct.unpack_from("<I", data)[0]
    order = "<" if magic == 0x950412DE else ">"
    _, count, originals, translations = struct.unpack_from(order + "4I", data, 4)
    entries = {}
    for i in range(count):
        length, offset = struct.unpack_from(order + "2I", data, originals + 8 * i)
        original = data[offset:offset + length].decode("utf-8")
        length, offset = struct.unpack_from(order + "2I", data, translations + 8 * i)
        entries[original] = data[offset:offset + length].decode("utf-8")
    return entries


def plural_header(header, where):
    for line in header.split("\n"):
        if line.lower().startswith("plural-forms:"):
            match = PLURAL_FORMS.search(line)
            if not match:
                raise CatalogueError("%s: the header's Plural-Forms is unreadable: %s" % (where, line))
            forms, rule = int(match.group(1)), match.group(2).strip()
            if not 1 <= forms <= MOST_FORMS or not RULE_CHARACTERS.match(rule):
                raise CatalogueError("%s: the header's Plural-Forms is not one the game reads: %s" % (where, line))
            return forms, rule
    return 2, "n != 1"


def build_table(entries, where):
    forms, rule = plural_header(entries.get("", ""), where)
    keyed = {}
    for original, translation in entries.items():
        if original == "":
            continue
        context, _, english = original.rpartition("\x04")
        english = english.split("\x00")[0]
        texts = translation.split("\x00")
        if any(text == "" for text in texts):
            continue  # a plural left half done shows its English whole
        key = text_key(context, english)
        if key in keyed:
            raise CatalogueError("%s: %r and %r have the same key %016x: reword one or give it a context"
                                 % (where, keyed[key][0], original, key))
        keyed[key] = (original, "\x00".join(texts).encode("utf-8"))
    rule_bytes = rule.encode("ascii")
    index, blob = b"", b""
    for key in sorted(keyed):
        text = keyed[key][1]
        index += struct.pack("<QII", key, len(blob), len(text))
        blob += text
    header = b"SVTX" + struct.pack("<HHIII", FORMAT, forms, len(rule_bytes), len(keyed), len(blob))
    return header + rule_bytes + index + blob


def compile_catalogue(po_path, out_path, msgfmt="msgfmt"):
    fuzzy = fuzzy_entries(po_path)
    if fuzzy:
        raise CatalogueError("\n".join("%s:%d: a fuzzy entry: review it and remove the flag (or its translation)"
                                       % (po_path, line) for line in fuzzy))
    with tempfile.TemporaryDirectory() as scratch:
        mo_path = os.path.join(scratch, "checked.mo")
        result = subprocess.run([msgfmt, "--check", "-o", mo_path, po_path], capture_output=True, text=True)
        if result.returncode != 0:
            raise CatalogueError(result.stderr.strip() or "%s: msgfmt --check failed" % po_path)
        table = build_table(read_mo(mo_path), po_path)
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path + ".part", "wb") as out:
        out.write(table)
    os.replace(out_path + ".part", out_path)


HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\\n"
'''


def self_test():
    """Each fault the tool must catch is caught, with its line; a sound catalogue compiles."""
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        def attempt(body):
            po = os.path.join(scratch, "case.po")
            with open(po, "w", encoding="utf-8") as out:
                out.write(HEADER + body)
            try:
                compile_catalogue(po, os.path.join(scratch, "case.texts"))
                return None
            except CatalogueError as error:
                return str(error)

        cases = [
            ("fuzzy", '\n#, fuzzy\nmsgid "Play"\nmsgstr "Jouer"\n', "case.po:6: a fuzzy entry"),
            ("format", '\n#, c-format\nmsgid "%d coins"\nmsgstr "%s pièces"\n', "case.po:"),
            ("plural count", '\nmsgid "{1} coin"\nmsgid_plural "{1} coins"\nmsgstr[0] "{1} pièce"\n', "case.po:"),
        ]
        for name, body, expected in cases:
            error = attempt(body)
            if error is None or expected not in error:
                failures.append("%s: expected an error with %r, got %r" % (name, expected, error))
        if attempt('\nmsgid "Play"\nmsgstr "Jouer"\n\nmsgid "Later"\nmsgstr ""\n') is not None:
            failures.append("a sound catalogue did not compile")
        else:
            with open(os.path.join(scratch, "case.texts"), "rb") as table:
                data = table.read()
            if not data.startswith(b"SVTX") or b"Jouer" not in data or struct.unpack_from("<I", data, 12)[0] != 1:
                failures.append("the sound catalogue's table is not one entry holding its translation")
    # FNV-1a's published value for "a", so the C++ side (tested against the same) agrees.
    if text_key("", "a") != 0xAF63DC4C8601EC8C:
        failures.append("the key hash is not FNV-1a")
    for failure in failures:
        print("self-test: " + failure)
    print("self-test: %s" % ("FAILED" if failures else "ok"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--po")
    parser.add_argument("--out")
    parser.add_argument("--msgfmt", default="msgfmt")
    parser.add_argument("--self-test", action="store_true")
    options = parser.parse_args()
    if options.self_test:
        return self_test()
    if not options.po or not options.out:
        parser.error("--po and --out are needed")
    try:
        compile_catalogue(options.po, options.out, options.msgfmt)
    except CatalogueError as error:
        print(str(error), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
