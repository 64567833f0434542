#!/usr/bin/env python3
"""Cuts the interface font into one small file per language holding only that language's letters
beyond the base (src/platform/gfx/InterfaceCharacters.h): the web page fetches a language's file
when it is chosen and adds its glyphs to the atlas. Prints each file's size, plain and gzipped.

  language-fonts.py --font ComicNeue-Bold.otf --characters InterfaceCharacters.h --out site/lang
                    [--pyftsubset /usr/bin/pyftsubset]
"""
import argparse
import gzip
import os
import re
import subprocess
import sys

LINE = re.compile(r'^\s*\{"([A-Za-z-]+)",\s*"((?:[^"\\]|\\.)*)"\},')


def languages(header):
    """(tag, characters) for every line of kLanguageCharacters."""
    found = []
    with open(header, encoding="utf-8") as text:
        for line in text:
            match = LINE.match(line)
            if match:
                extra = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), match.group(2))
                found.append((match.group(1), extra))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--characters", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--pyftsubset", default="pyftsubset")
    args = parser.parse_args()
    found = languages(args.characters)
    if not found:
        sys.exit(f"{args.characters}: no language lines found")
    os.makedirs(args.out, exist_ok=True)
    for tag, extra in found:
        if not extra:
            continue  # the base font has all it writes
        out = os.path.join(args.out, f"{tag}.font")
        unicodes = ",".join(f"U+{ord(c):04X}" for c in extra)
        # Outlines and advances only: the atlas reads no layout tables from a language's letters
        # (kerning stays the base face's), and no hinting or names.
        subprocess.run([args.pyftsubset, args.font, f"--unicodes={unicodes}", f"--output-file={out}",
                        "--desubroutinize", "--layout-features=", "--no-hinting", "--name-IDs=",
                        "--drop-tables+=GDEF,GPOS,GSUB,DSIG"], check=True)
        with open(out, "rb") as data:
            raw = data.read()
        print(f"{tag}.font: {len(extra)} characters, {len(raw)} bytes, {len(gzip.compress(raw, 9))} gzipped")


if __name__ == "__main__":
    main()
