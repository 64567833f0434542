#!/usr/bin/env python3
"""Plays the tour of every screen headless in one language and reads its dumps.

    tests/session/check_tour.py --game SUMVILLE --language TAG [--strict] [--work DIR] [TOUR]
    tests/session/check_tour.py --self-test

TOUR (default: tour.txt beside this file) is a headless script whose every `dump` follows a line
`# screen NAME: WANT...`, each WANT one of scene=S, panel=P, button=B, label=L (the element has
a text) or nopanel=P. The run must reach every screen as described, the dump's `language` must be
TAG and every sentence given to the voice must carry TAG too.

In a language other than English a shown text (a label, or a sentence given to the voice) that
is an English text of po/sumville.pot whose translation in TAG differs, or that holds one (a
text with {1}, {2}... matched on its fixed parts), is named with its element and screen. An
entry still untranslated in TAG's catalogue is named "untranslated". These fail the run only
when TAG's catalogue is complete (msgfmt --statistics counts nothing untranslated or fuzzy) or
with --strict; otherwise they are printed, and the exit code is 77 (CTest's skip) if the screens
were all reached. Any other failure exits with 1.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from check_catalogues import read_po  # noqa: E402

SKIP = 77
PLACEHOLDER = re.compile(r"\{\d+\}")
SCREEN = re.compile(r"^#\s*screen\s+([^:]+):(.*)$")
LETTER = re.compile(r"[^\W\d_]")


def catalogue_name(tag):
    return tag.replace("-", "_")


def read_screens(tour_path):
    """The screens the tour dumps, in order: (name, [(kind, value), ...])."""
    screens, pending = [], None
    with open(tour_path, encoding="utf-8") as tour:
        for number, raw in enumerate(tour, 1):
            line = raw.strip()
            found = SCREEN.match(line)
            if found:
                wants = []
                for word in found.group(2).split():
                    kind, _, value = word.partition("=")
                    if kind not in ("scene", "panel", "nopanel", "button", "label") or not value:
                        raise ValueError("%s:%d: %r is not scene=, panel=, nopanel=, button= or label=" %
                                         (tour_path, number, word))
                    wants.append((kind, value))
                pending = (found.group(1).strip(), wants)
            elif line.split("#")[0].strip() == "dump":
                if pending is None:
                    raise ValueError("%s:%d: a dump without a '# screen NAME:' line above it" % (tour_path, number))
                screens.append(pending)
                pending = None
    return screens


def screen_problems(name, wants, dump):
    found = []
    labels = dump.get("labels") or {}
    for kind, value in wants:
        if kind == "scene" and dump.get("scene") != value:
            found.append("%s: the scene is %s, not %s" % (name, dump.get("scene"), value))
        elif kind == "panel" and value not in (dump.get("panels") or []):
            found.append("%s: no %s among the panels %s" % (name, value, dump.get("panels")))
        elif kind == "nopanel" and value in (dump.get("panels") or []):
            found.append("%s: %s is still open" % (name, value))
        elif kind == "button" and value not in (dump.get("buttons") or []):
            found.append("%s: no button %s among %s" % (name, value, dump.get("buttons")))
        elif kind == "label" and not labels.get(value):
            found.append("%s: no text on %s" % (name, value))
    return found


class EnglishTexts:
    """The template's English texts that must not show in a language, each as a pattern."""

    def __init__(self, pot_path, po_path):
        translations = {e.key: e for e in read_po(po_path)}
        # English form -> translations of every entry that has it ("" for one untranslated)
        forms = {}
        for entry in read_po(pot_path):
            if entry.msgid == "":
                continue
            translated = translations.get(entry.key)
            texts = [t for t in (translated.forms.values() if translated else []) if t]
            for english in [entry.msgid] + ([entry.plural] if entry.plural else []):
                forms.setdefault(english, []).append(texts)
        own_words = {word.casefold() for entry in translations.values() for text in entry.forms.values()
                     for word in re.findall(r"[^\W\d_]+", text or "")}
        self.patterns = []
        for english, per_entry in forms.items():
            fixed = PLACEHOLDER.split(english)
            # A text of no letters but its placeholders ("{1} + {2}", "×") reads the same in
            # every language.
            if len(LETTER.findall("".join(fixed))) < 2:
                continue
            # Another entry may show the same English on purpose (a name kept as it is).
            if any(english in texts for texts in per_entry):
                continue
            untranslated = any(not texts for texts in per_entry)
            body = ".+?".join(re.escape(part) for part in fixed)
            # One English word that is also a word of the language's own texts (French "On part
            # de…", Polish "ten") counts only as the whole text.
            words = re.findall(r"[^\W\d_]+", "".join(fixed))
            if len(words) == 1 and words[0].casefold() in own_words:
                pattern = re.compile(r"^\s*" + body + r"\s*$")
            else:
                pattern = re.compile(r"(?<![^\W_])" + body + r"(?![^\W_])")
            self.patterns.append((english, pattern, untranslated))

    def find(self, text):
        """The English texts shown in `text`, (english, untranslated), leaving out those only
        seen inside a longer one found there ("Parents" in "Parents' corner")."""
        found = []
        for english, pattern, untranslated in self.patterns:
            match = pattern.search(text)
            if match:
                found.append((match.span(), english, untranslated))
        return [(english, untranslated) for span, english, untranslated in found
                if not any(other != span and other[0] <= span[0] and span[1] <= other[1] for other, _, _ in found)]


def catalogue_complete(po_path):
    result = subprocess.run(["msgfmt", "--statistics", "-o", os.devnull, po_path],
                            capture_output=True, text=True)
    figures = result.stderr.strip()
    return result.returncode == 0 and "untranslated" not in figures and "fuzzy" not in figures, figures


def english_problems(name, dump, english, seen):
    """English found on one screen; a text already named on an earlier screen is not named again."""
    found = []
    shown = [("label %s" % element, text) for element, text in sorted((dump.get("labels") or {}).items())]
    shown += [("spoken", s.get("text", "")) for s in dump.get("spoken") or []]
    for where, text in shown:
        if not isinstance(text, str) or not text or (where, text) in seen:
            continue
        seen.add((where, text))
        for source, untranslated in english.find(text):
            found.append("%s: %s shows %r, English %s%r" % (
                name, where, text, "(untranslated) " if untranslated else "", source))
    return found


def run_tour(game, tag, tour_path, work):
    profile = os.path.join(work, "profile-" + tag)
    shutil.rmtree(profile, ignore_errors=True)  # a new installation each time: the age card first
    os.makedirs(profile)
    command = [game, "--headless", "--seed", "5", "--today", "2026-03-02", "--profile", profile,
               "--language", tag, "--script", tour_path]
    result = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise RuntimeError("%s exited with %d:\n%s%s" % (" ".join(command), result.returncode,
                                                       result.stdout[-3000:], result.stderr[-3000:]))
    dumps = []
    for line in result.stdout.splitlines():
        if line.startswith("{"):
            dumps.append(json.loads(line))
    return dumps


def check(game, tag, tour_path, po_dir, strict, work):
    screens = read_screens(tour_path)
    dumps = run_tour(game, tag, tour_path, work)
    failures = []
    if len(dumps) != len(screens):
        failures.append("the tour printed %d dumps for its %d screens" % (len(dumps), len(screens)))
    for (name, wants), dump in zip(screens, dumps):
        failures += screen_problems(name, wants, dump)
        if dump.get("language") != tag:
            failures.append("%s: the game plays in %r, not %r" % (name, dump.get("language"), tag))
        for spoken in dump.get("spoken") or []:
            if spoken.get("language") != tag:
                failures.append("%s: %r is spoken in %r, not %r" % (name, spoken.get("text"), spoken.get("language"), tag))
    english_found = []
    complete, figures = True, ""
    if tag != "en":
        po_path = os.path.join(po_dir, catalogue_name(tag) + ".po")
        english = EnglishTexts(os.path.join(po_dir, "sumville.pot"), po_path)
        complete, figures = catalogue_complete(po_path)
        seen = set()
        for (name, _), dump in zip(screens, dumps):
            english_found += english_problems(name, dump, english, seen)
    for failure in failures:
        print("FAIL %s: %s" % (tag, failure))
    enforced = strict or complete
    for found in english_found:
        print("%s %s: %s" % ("FAIL" if enforced else "untranslated", tag, found))
    if failures or (enforced and english_found):
        return 1
    print("%s: %d screens reached" % (tag, len(screens)))
    if english_found and not enforced:
        print("SKIP %s: the catalogue is not complete yet (%s): %d English texts shown, not enforced" % (
            tag, figures, len(english_found)))
        return SKIP
    return 0


def self_test():
    """The English check finds what it must and nothing else."""
    with tempfile.TemporaryDirectory() as folder:
        pot = os.path.join(folder, "sumville.pot")
        po = os.path.join(folder, "xx.po")
        header = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
        with open(pot, "w", encoding="utf-8") as f:
            f.write(header + 'msgid "Play"\nmsgstr ""\n\nmsgid "Home"\nmsgstr ""\n\n'
                    'msgid "What is {1} times {2}?"\nmsgstr ""\n\nmsgid "{1} coin"\nmsgid_plural "{1} coins"\n'
                    'msgstr[0] ""\nmsgstr[1] ""\n\nmsgid "OK"\nmsgstr ""\n\nmsgid "{1} × {2}"\nmsgstr ""\n\n'
                    'msgctxt "a button"\nmsgid "Back"\nmsgstr ""\n\nmsgctxt "a way"\nmsgid "Back"\nmsgstr ""\n')
        with open(po, "w", encoding="utf-8") as f:
            f.write(header + 'msgid "Play"\nmsgstr "Jouer"\n\nmsgid "Home"\nmsgstr ""\n\n'
                    'msgid "What is {1} times {2}?"\nmsgstr "Combien font {1} fois {2} ?"\n\n'
                    'msgid "{1} coin"\nmsgid_plural "{1} coins"\nmsgstr[0] "{1} pièce"\nmsgstr[1] "{1} pièces"\n\n'
                    'msgid "OK"\nmsgstr "OK"\n\nmsgid "{1} × {2}"\nmsgstr ""\n\n'
                    'msgctxt "a button"\nmsgid "Back"\nmsgstr "Retour"\n\nmsgctxt "a way"\nmsgid "Back"\nmsgstr "Back"\n')
        english = EnglishTexts(pot, po)
        cases = [
            ("Play", [("Play", False)]),
            ("Jouer", []),
            ("Let's Play!", [("Play", False)]),   # held in a longer text
            ("Playground", []),                  # a word of its own
            ("Home", [("Home", True)]),
            ("Home, Play", [("Home", True), ("Play", False)]),
            ("Erase all coins", [("{1} coins", False)]),
            ("Playing 3 coins", [("{1} coins", False)]),
            ("What is sept times huit?", [("What is {1} times {2}?", False)]),
            ("Combien font sept fois huit ?", []),
            ("12 coins", [("{1} coins", False)]),
            ("12 pièces", []),
            ("OK", []),                          # translated as itself
            ("3 × 4", []),                       # no letters to tell a language by
            ("Back", []),                        # one of its meanings keeps the English
        ]
        failed = 0
        for text, want in cases:
            got = english.find(text)
            if sorted(got) != sorted(want):
                print("self-test: %r found %r, wanted %r" % (text, got, want))
                failed += 1
        # Only a catalogue with every entry translated, none fuzzy, has its English check enforced.
        done = os.path.join(folder, "done.po")
        with open(done, "w", encoding="utf-8") as f:
            f.write(header + 'msgid "Play"\nmsgstr "Jouer"\n\n#, fuzzy\nmsgid "Home"\nmsgstr "Maison"\n')
        for path, want in ((po, False), (done, False)):
            if catalogue_complete(path)[0] != want:
                print("self-test: %s taken as %s" % (path, "complete" if not want else "incomplete"))
                failed += 1
        with open(done, "w", encoding="utf-8") as f:
            f.write(header + 'msgid "Play"\nmsgstr "Jouer"\n\nmsgid "Home"\nmsgstr "Maison"\n')
        if not catalogue_complete(done)[0]:
            print("self-test: a complete catalogue taken as incomplete")
            failed += 1
        tour = os.path.join(folder, "tour.txt")
        with open(tour, "w", encoding="utf-8") as f:
            f.write("wait 5\n# screen menu: scene=StartMenu button=Button_Play nopanel=Panel_Age\ndump\n")
        screens = read_screens(tour)
        dump = {"scene": "StartMenu", "panels": ["Panel_Age"], "buttons": [], "labels": {}}
        got = screen_problems(*screens[0], dump)
        if len(got) != 2 or "Button_Play" not in got[0] or "Panel_Age" not in got[1]:
            print("self-test: the screen's wants gave %r" % got)
            failed += 1
        with open(tour, "w", encoding="utf-8") as f:
            f.write("dump\n")
        try:
            read_screens(tour)
            print("self-test: a dump without its screen line was taken")
            failed += 1
        except ValueError:
            pass
    print("self-test: %s" % ("FAILED" if failed else "ok"))
    return 1 if failed else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game")
    parser.add_argument("--language")
    parser.add_argument("--po", default=os.path.join(ROOT, "po"))
    parser.add_argument("--work")
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("tour", nargs="?", default=os.path.join(HERE, "tour.txt"))
    options = parser.parse_args(argv)
    if options.self_test:
        return self_test()
    if not options.game or not options.language:
        parser.error("--game and --language are needed")
    if options.work:
        os.makedirs(options.work, exist_ok=True)
        return check(options.game, options.language, options.tour, options.po, options.strict, options.work)
    with tempfile.TemporaryDirectory() as work:
        return check(options.game, options.language, options.tour, options.po, options.strict, work)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
