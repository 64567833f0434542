#!/usr/bin/env python3
"""Assembles the static web site of the browser game: the page, the manifest, the service
worker, the home-screen icons and the compiled game, in one folder any static host can serve.

    build_site.py --web DIR --po DIR --out DIR GAME_FILE...
    build_site.py --self-test

GAME_FILE are the compiler's outputs (sumville.js, sumville.wasm, sumville.data). The build
hash (the first 12 hex digits of a SHA-256 over every shipped input) goes into the page's URLs
(`?v=<hash>`, so no HTTP cache can pair a new page with an old game) and into the service
worker's cache name, so a new build is a new cache. Files in the output folder that this build
does not ship are removed. The page's own texts (web/page-texts.js) are inlined into it with
their translations from each catalogue of the po/ folder, and each language gets its manifest.
Only the Python standard library is used, and zopflipng for the
icons when it is installed.
"""

import argparse
import gzip
import hashlib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

ICON_SIZES = (192, 512)
SITE_SOURCES = ("index.html", "manifest.webmanifest", "sw.js")
PAGE_TEXTS = "page-texts.js"
PAGE_CONTEXT = "web page"


# --- icons --------------------------------------------------------------------------------------

def write_png(path, width, height, rows):
    """rows: a list of bytes objects, RGB, one per row."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coverage(distance, pixel):
    """How much of a pixel a shape covers, from the signed distance to its edge (negative
    inside): a one-pixel soft edge, so the drawing needs no supersampling."""
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


SKY_TOP = hex_colour("5bb8f0")
SKY_BOTTOM = hex_colour("bfe8ff")
SUN = hex_colour("ffd23f")
SUN_RIM = hex_colour("ff9f1c")
RAY = hex_colour("ffb627")
INK = hex_colour("5a3a12")
CHEEK = hex_colour("ff8c69")


def sun_pixel(x, y, pixel):
    """The colour at a point of the unit square (0..1, y down): a smiling sun on a sky, all of it
    inside the middle 80 % circle that maskable icons keep."""
    colour = mix(SKY_TOP, SKY_BOTTOM, y)
    px, py = x - 0.5, y - 0.5
    radius = math.hypot(px, py)

    # Twelve rounded rays: fold the angle onto the nearest ray and measure to one capsule.
    rays = 12
    angle = math.atan2(py, px)
    step = 2.0 * math.pi / rays
    folded = angle - step * round(angle / step)
    rx, ry = radius * math.cos(folded), radius * math.sin(folded)
    inner, outer, half_width = 0.26, 0.38, 0.028
    along = min(max(rx, inner), outer)
    taper = half_width * (1.0 - 0.5 * (along - inner) / (outer - inner))
    ray_distance = math.hypot(rx - along, ry) - taper
    colour = mix(colour, RAY, coverage(ray_distance, pixel))

    disc = radius - 0.24
    colour = mix(colour, SUN_RIM, coverage(disc, pixel))
    colour = mix(colour, SUN, coverage(disc + 0.018, pixel))

    # The face: two eyes, rosy cheeks and a smile (a thick arc across the lower half).
    for side in (-1, 1):
        eye = math.hypot((px - side * 0.075) / 0.8, py + 0.045) * 0.8 - 0.028
        colour = mix(colour, INK, coverage(eye, pixel))
        cheek = math.hypot(px - side * 0.13, py - 0.045) - 0.03
        colour = mix(colour, CHEEK, 0.55 * coverage(cheek, pixel))
    smile_ring = abs(math.hypot(px, py + 0.02) - 0.11) - 0.016
    below = py + 0.02 - 0.04  # only the part of the ring under the eyes
    smile = max(smile_ring, -below)
    colour = mix(colour, INK, coverage(smile, pixel))
    return colour


def draw_icon(path, size):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        y = (j + 0.5) * pixel
        row = bytearray()
        for i in range(size):
            r, g, b = sun_pixel((i + 0.5) * pixel, y, pixel)
            row += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5)))
        rows.append(bytes(row))
    write_png(path, size, size, rows)
    squeeze_png(path)


def squeeze_png(path):
    """Recompresses a PNG losslessly with zopflipng (Debian's zopfli, scripts/deps.sh), about 5 %
    smaller than zlib's best; without it the icon stays as zlib wrote it."""
    zopflipng = shutil.which("zopflipng")
    if not zopflipng:
        print("build_site: zopflipng is missing (package zopfli); %s is not squeezed" % path)
        return
    squeezed = path + ".zopfli"
    result = subprocess.run([zopflipng, "-y", "-m", path, squeezed], capture_output=True)
    if result.returncode == 0 and os.path.isfile(squeezed):
        os.replace(squeezed, path)
    else:
        print("build_site: zopflipng failed on %s; it stays as zlib wrote it" % path)
        if os.path.exists(squeezed):
            os.remove(squeezed)


# --- the page's texts --------------------------------------------------------------------------

def page_texts(script):
    """The English of every TrC('web page', '...') in the page's texts script, in order."""
    texts = []
    for context, english in re.findall(r"TrC\(\s*'((?:[^'\\]|\\.)*)'\s*,\s*'((?:[^'\\]|\\.)*)'\s*\)", script):
        if context != PAGE_CONTEXT:
            sys.exit("build_site: %s: the page's texts all have the context '%s', not '%s'"
                     % (PAGE_TEXTS, PAGE_CONTEXT, context))
        texts.append(re.sub(r"\\(.)", r"\1", english))
    return texts


def po_string(line):
    r"""The text of one quoted po line ("a\"b\n" -> a"b and a line break)."""
    body = line[line.index('"') + 1:line.rindex('"')]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), body)


def po_entries(text):
    """{(context, English): translation} of a catalogue's translated, not fuzzy, singular entries."""
    entries = {}
    fields = {}
    current = None
    fuzzy = False

    def close():
        nonlocal fields, fuzzy
        if fields.get("msgid") and fields.get("msgstr") and not fuzzy:
            entries[(fields.get("msgctxt"), fields["msgid"])] = fields["msgstr"]
        fields, fuzzy = {}, False

    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#,") and "fuzzy" in line:
            if "msgid" in fields:
                close()
            fuzzy = True
        elif not line or line.startswith("#"):
            if "msgstr" in fields:
                close()
            current = None
        elif line.startswith('"') and current:
            fields[current] += po_string(line)
        else:
            keyword = line.split(None, 1)[0]
            if keyword in ("msgctxt", "msgid") and "msgstr" in fields:
                close()
            current = keyword if keyword in ("msgctxt", "msgid", "msgstr") else None
            if current:
                fields[current] = po_string(line)
    close()
    return entries


def language_tags(po_dir):
    """The tags of po/LINGUAS, as the game takes them ("pt_BR" -> "pt-BR")."""
    with open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8") as linguas:
        names = [line.strip() for line in linguas if re.fullmatch(r"[A-Za-z_]+", line.strip())]
    return {name.replace("_", "-"): name for name in names}


def page_translations(texts, catalogues):
    """{tag: {English: translation}} for the page's texts each catalogue translates; a language
    without any is left out (the page then shows its English)."""
    table = {}
    for tag, entries in catalogues.items():
        own = {english: entries[(PAGE_CONTEXT, english)] for english in texts if (PAGE_CONTEXT, english) in entries}
        if own:
            table[tag] = own
    return table


def read_catalogues(po_dir):
    catalogues = {}
    for tag, name in language_tags(po_dir).items():
        path = os.path.join(po_dir, name + ".po")
        with open(path, encoding="utf-8") as po:
            catalogues[tag] = po_entries(po.read())
    return catalogues


def as_js(value):
    """JSON that is safe inside an inline <script> (no "</" closing it early)."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")


def self_test():
    script = ("x: TrC('web page', 'Oh no!'),\ny: TrC( 'web page' , 'It\\'s late'),\n"
              "z: TrC('web page', 'Untranslated'),\n")
    texts = page_texts(script)
    assert texts == ["Oh no!", "It's late", "Untranslated"], texts
    po = "\n".join([
        'msgid ""', 'msgstr ""', '"Language: pl\\n"', "",
        "#. TRANSLATORS: a title", 'msgctxt "web page"', 'msgid "Oh no!"', 'msgstr "Ojej!"', "",
        'msgctxt "web page"', 'msgid ""', '"It\'s "', '"late"', 'msgstr ""', '"Już "', '"p\\"óźno\\n"', "",
        "#, fuzzy", 'msgctxt "web page"', 'msgid "Untranslated"', 'msgstr "Guessed"', "",
        'msgid "Oh no!"', 'msgstr "Not the page\'s"', "",
        'msgctxt "web page"', 'msgid "Empty"', 'msgstr ""', ""])
    entries = po_entries(po)
    assert entries[("web page", "Oh no!")] == "Ojej!", entries
    assert entries[("web page", "It's late")] == 'Już p"óźno\n', entries
    assert ("web page", "Untranslated") not in entries, "a fuzzy entry is a guess, not a translation"
    assert ("web page", "Empty") not in entries
    assert entries[(None, "Oh no!")] == "Not the page's"
    table = page_translations(texts, {"pl": entries, "de": {}})
    assert table == {"pl": {"Oh no!": "Ojej!", "It's late": 'Już p"óźno\n'}}, table
    assert "</" not in as_js({"a": "</script>"})
    print("build_site: self-test passed")


# --- the site -----------------------------------------------------------------------------------

def without_comments(name, text):
    """The page and the worker as shipped: without their comments (line comments, and the HTML's
    and style sheet's) and indentation, which are for whoever reads the source, not for a phone to
    download. Only whole comment lines and comments after two spaces go, so no address or regular
    expression is cut."""
    if name.endswith(".html"):
        text = re.sub(r"<!--.*?-->\n?", "", text, flags=re.S)
        text = re.sub(r"<style>.*?</style>", lambda style: re.sub(r"\s*/\*.*?\*/", "", style.group(0), flags=re.S),
                      text, flags=re.S)
    if name.endswith((".html", ".js")):
        text = re.sub(r"^[ \t]*//.*\n", "", text, flags=re.M)
        text = re.sub(r"[ \t]{2,}// .*$", "", text, flags=re.M)
        text = re.sub(r"^[ \t]+", "", text, flags=re.M)
    return text


def build_hash(paths):
    digest = hashlib.sha256()
    for path in paths:
        digest.update(os.path.basename(path).encode() + b"\0")
        with open(path, "rb") as source:
            digest.update(source.read())
    return digest.hexdigest()[:12]


def main():
    if sys.argv[1:] == ["--self-test"]:
        self_test()
        return
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--web", required=True, help="the web/ folder of the repository")
    parser.add_argument("--po", required=True, help="the po/ folder of the repository (the catalogues)")
    parser.add_argument("--out", required=True, help="the site folder to fill")
    parser.add_argument("game_files", nargs="+")
    options = parser.parse_args()

    sources = [os.path.join(options.web, name) for name in SITE_SOURCES + (PAGE_TEXTS,)]
    tags = language_tags(options.po)
    catalogue_files = [os.path.join(options.po, name + ".po") for name in tags.values()]
    catalogue_files.append(os.path.join(options.po, "LINGUAS"))
    for path in sources + catalogue_files + options.game_files:
        if not os.path.isfile(path):
            sys.exit("build_site: %s is missing" % path)
    version = build_hash(sorted(options.game_files) + sources + catalogue_files + [os.path.abspath(__file__)])

    with open(os.path.join(options.web, PAGE_TEXTS), encoding="utf-8") as source:
        texts_script = without_comments(PAGE_TEXTS, source.read()).replace("'use strict';\n", "")
    texts = page_texts(texts_script)
    translations = page_translations(texts, read_catalogues(options.po))
    languages = ["en"] + [tag for tag in tags if tag != "en"]

    os.makedirs(options.out, exist_ok=True)
    shipped = []
    for path in options.game_files:
        shutil.copyfile(path, os.path.join(options.out, os.path.basename(path)))
        shipped.append(os.path.basename(path))
    for size in ICON_SIZES:
        name = "icon-%d.png" % size
        # Drawing in pure Python takes seconds: an icon drawn by this very script is kept.
        icon = os.path.join(options.out, name)
        if not os.path.isfile(icon) or os.path.getmtime(icon) < os.path.getmtime(os.path.abspath(__file__)):
            draw_icon(icon, size)
        shipped.append(name)

    # A manifest per language, for the home screen's description ("manifest-pl.webmanifest").
    with open(os.path.join(options.web, "manifest.webmanifest"), encoding="utf-8") as source:
        manifest = json.load(source)
    manifests = []
    for tag in languages[1:]:
        own = dict(manifest, lang=tag)
        own["description"] = translations.get(tag, {}).get(manifest["description"], manifest["description"])
        name = "manifest-%s.webmanifest" % tag
        with open(os.path.join(options.out, name), "w", encoding="utf-8") as out:
            json.dump(own, out, ensure_ascii=False, indent=2)
            out.write("\n")
        manifests.append(name)
    shipped += manifests

    versioned = [name + "?v=" + version if name.startswith("sumville.") else name for name in sorted(shipped)]
    cached = ["./", "index.html", "manifest.webmanifest"] + versioned
    for name in SITE_SOURCES:
        with open(os.path.join(options.web, name), encoding="utf-8") as source:
            text = source.read()
        text = without_comments(name, text)
        text = text.replace("__BUILD_HASH__", version).replace("__SITE_FILES__", json.dumps(cached))
        text = text.replace("__PAGE_TEXTS_SCRIPT__", texts_script.strip())
        text = text.replace("__PAGE_LANGUAGES__", as_js(languages)).replace("__PAGE_TRANSLATIONS__", as_js(translations))
        with open(os.path.join(options.out, name), "w", encoding="utf-8") as out:
            out.write(text)
        shipped.append(name)

    for name in os.listdir(options.out):
        stale = os.path.join(options.out, name)
        if name not in shipped and os.path.isfile(stale):
            os.remove(stale)
    table = as_js(translations).encode()
    print("build_site: %s (build %s): %s" % (options.out, version, ", ".join(sorted(shipped))))
    print("build_site: the page's texts in %d of %d languages: %d bytes, %d gzipped"
          % (len(translations), len(languages) - 1, len(table), len(gzip.compress(table, 9))))


if __name__ == "__main__":
    main()
