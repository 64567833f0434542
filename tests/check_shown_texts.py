#!/usr/bin/env python3
"""Finds texts a player would see or hear that are written straight into src/ instead of going
through the catalogues (Tr, TrC, TrN, TrCN, or TR_NOOP / TRC_NOOP in a table shown through Tr).

    tests/check_shown_texts.py [SRC]     checks SRC (default: the src/ beside tests/)
    tests/check_shown_texts.py --self-test

A string literal is reported as "file:line: "text": why" when it is not inside one of those calls
and either
  - reads like words for people: two words with a space between them, or a word ending a
    sentence ("Done!", "Ready?", "Well done."), or
  - is handed straight to a place that shows or speaks it, whatever it holds: `text =` (a label's
    text), a `SetText(...)`, `say(...)` or `speak(...)` call,
unless it is in a log line (DebugLog, printf and friends, an exception's message), a name or key
look-up (Find, play, settings' keys...), an #include, or listed in tests/shown_texts_allowed.txt
(file and text, or file and * for a file whose literals are all for developers, with the reason).
The exit code is 1 when anything is reported.
"""

import os
import pathlib
import re
import sys
import tempfile

WRAPPERS = {"Tr", "TrC", "TrN", "TrCN", "TR_NOOP", "TRC_NOOP"}
# Calls whose literals are never shown to a player: the log, formatting for the log or a file,
# exceptions, assertions, look-ups by name or key, sounds by name.
NOT_SHOWN = {
    "Log", "Warn", "Error", "printf", "fprintf", "snprintf", "sprintf", "puts", "fputs", "perror",
    "static_assert", "assert", "runtime_error", "logic_error", "invalid_argument", "out_of_range",
    "EM_ASM", "EM_JS", "EM_ASM_INT", "MAIN_THREAD_EM_ASM", "emscripten_run_script", "sqlite3_exec",
    "sqlite3_prepare_v2", "Prepare", "Exec", "Find", "find", "FindChild", "Child", "child", "play",
    "playMusic", "getenv", "setenv", "fopen", "open", "Open", "glGetUniformLocation",
    "glGetAttribLocation", "glBindAttribLocation", "Scene", "Register", "RegisterScene", "Load",
    "VariableFor", "Key", "key", "Named", "named", "AddObject", "CreateObject", "createObject",
    "GetString", "getString", "SetString", "setString", "GetInt", "SetInt", "GetFloat", "SetFloat",
    "Field", "field", "Column", "column",
}
SHOWING_CALLS = {"SetText", "say", "speak", "Say", "Speak"}
# Builders that take a shown text at one argument (0 first): the interface kit's label and button.
TEXT_ARGUMENTS = {"Text": 4, "MakeButton": 4}
TEXT_ASSIGNMENT = re.compile(r"(?:\.|->)text\s*\+?=\s*$")

SHADER = re.compile(r"#version|\bvoid main\(|\bgl_\w|\buniform\b|\bvec[234]\(")
WORDS = re.compile(r"[A-Za-z][a-z']+[,;:]?\s+[A-Za-z][a-z']*")
SENTENCE_END = re.compile(r"[A-Za-z]{2}[.!?]$|[A-Za-z]!")
CODE_LIKE = re.compile(r"^[\w.\-/:%{}\[\]#<>=*+\\]*$|%[-0-9.]*[sdfuxzl]|\b(SELECT|INSERT|CREATE|UPDATE|DELETE|PRAGMA)\b"
                       r"|^\s*[\w.-]+\s*$|\\n$|^\w+\(")


def literals(text):
    """(line, literal text, code before it on its expression, enclosing calls innermost last) of
    each string literal, comments skipped; raw strings and character literals are understood."""
    found = []
    calls = []  # one [name, argument] per open '(' (the identifier before it) or '{' ("{")
    line = 1
    at = 0
    last_identifier = ""
    line_start = 0
    n = len(text)
    while at < n:
        c = text[at]
        if c == "\n":
            line += 1
            line_start = at + 1
            at += 1
            continue
        if text.startswith("//", at):
            end = text.find("\n", at)
            at = n if end < 0 else end
            continue
        if text.startswith("/*", at):
            end = text.find("*/", at + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", at, end)
            at = end
            continue
        if c == "#" and text[line_start:at].strip() == "":
            # A preprocessor line (#include "...", #define): its literals are not texts, except a
            # macro's body, which is rare enough to leave to the allow-list.
            end = text.find("\n", at)
            at = n if end < 0 else end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', text[at:at + 24])
        if raw and (at == 0 or not (text[at - 1].isalnum() or text[at - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, at + raw.end())
            end = n if end < 0 else end
            value = text[at + raw.end():end]
            found.append((line, value, text[line_start:at], [tuple(call) for call in calls]))
            line += value.count("\n")
            at = end + len(close)
            continue
        if c == "'":
            match = re.match(r"'(\\.|[^'\\])*'", text[at:])
            if match and not (at > 0 and text[at - 1].isalnum()):  # 1'000 digit separators
                at += match.end()
                continue
            at += 1
            continue
        if c == '"':
            match = re.match(r'"((?:\\.|[^"\\\n])*)"', text[at:])
            if match:
                found.append((line, match.group(1), text[line_start:at], [tuple(call) for call in calls]))
                at += match.end()
                continue
            at += 1
            continue
        if c.isalpha() or c == "_":
            match = re.match(r"[A-Za-z_]\w*", text[at:])
            last_identifier = match.group(0)
            at += match.end()
            continue
        if c in "({":
            calls.append([last_identifier if c == "(" else "{", 0])
        elif c in ")}":
            if calls:
                calls.pop()
        elif c == "," and calls:
            calls[-1][1] += 1
        if not c.isspace():
            last_identifier = "" if c != "(" else last_identifier
        at += 1
    return found


def reason(value, before, calls):
    """Why a literal looks shown and unwrapped, or None."""
    names = [name for name, _ in calls]
    if any(name in WRAPPERS for name in names) or any(name in NOT_SHOWN for name in names):
        return None
    if "throw" in before:
        return None
    letters = re.search(r"[A-Za-z]", value)
    if calls and letters:
        name, argument = calls[-1]
        if name in SHOWING_CALLS:
            return "passed straight to %s()" % name
        if TEXT_ARGUMENTS.get(name) == argument:
            return "passed straight to %s() as its text" % name
    if TEXT_ASSIGNMENT.search(before) and letters:
        return "set as a shown text"
    if CODE_LIKE.search(value) or SHADER.search(value):
        return None
    if WORDS.search(value) or SENTENCE_END.search(value):
        return "reads like words for a player"
    return None


def read_allowed(path):
    """{(file, text)} from the allow-list: `file<TAB>"text"<TAB>reason` per line, # comments."""
    allowed = set()
    if not os.path.isfile(path):
        return allowed
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) < 3 or not parts[2].strip() or not (parts[1].startswith('"') and parts[1].endswith('"')):
                raise SystemExit("%s:%d: write `file<TAB>\"text\"<TAB>why it is not a shown text`" % (path, number))
            allowed.add((parts[0], parts[1][1:-1]))
    return allowed


def problems(src, allowed=frozenset()):
    src = pathlib.Path(src)
    found = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".hpp", ".inl")):
        relative = "src/" + path.relative_to(src).as_posix()
        text = path.read_text(encoding="utf-8", errors="replace")
        for line, value, before, calls in literals(text):
            why = reason(value, before, calls)
            if why and (relative, value) not in allowed and (relative, "*") not in allowed:
                shown = value.replace("\n", "\\n")
                found.append('%s:%d: "%s": %s' % (relative, line, shown if len(shown) <= 90 else shown[:87] + "...", why))
    return found


def self_test():
    """Each way a shown text slips through is caught once; wrapped and non-shown literals are not."""
    flagged = {
        "a.cpp": 'void f() { Message("Well done, you did it"); }',
        "b.cpp": 'void f(Label& l) { l.text = "Go"; }',
        "c.cpp": 'void f(Label* l) { l->text = "Play"; }',
        "d.cpp": 'void f(Audio& a) { a.say("seven"); }',
        "e.cpp": 'void f() { SetText(label, "Hi"); }',
        "f.cpp": 'const char* kTitle = "Ready?";',
        "g.cpp": 'void f() { auto t = std::string("Great job") + name; }',
        "h.cpp": 'const auto kHelp = R"(Tap the house)";',
        "i.cpp": 'void f() { kit::MakeButton(w, "Button_Play", m, Place{{0.5f, 0.6f}, {4, 2}}, "Play", kGreen); }',
        "j.cpp": 'void f() { kit::Text(w, "Label_Title", m, At(1, 2, 3, 4), "Hello", 40); }',
    }
    quiet = {
        "q1.cpp": 'void f() { l.text = Tr("Play"); auto s = TrC("a button", "Back, please"); }',
        "q2.cpp": 'const char* k[] = {TR_NOOP("Well done!"), TRC_NOOP("sign", "times table")};',
        "q3.cpp": 'void f() { DebugLog::Warn("the file could not be read; using defaults"); }',
        "q4.cpp": '#include "platform/ui/Widgets.h"\nvoid f() { Find("Start Button"); play("tap"); }',
        "q5.cpp": 'void f() { std::snprintf(b, 9, "%d of %d", a, c); throw std::runtime_error("bad save file"); }',
        "q6.cpp": '// "Well done, you did it" in a comment\n/* "Go home now" */ const char* k = "coins_total";',
        "q7.cpp": 'void f() { l.text = std::to_string(n); l.text = "-"; l.text = ""; q.text = "1000"; }',
        "q8.cpp": 'const char* kSql = "SELECT name FROM children WHERE id = ?";',
        "q9.cpp": 'void f() { l.text = Fill(TrN("{1} coin", "{1} coins", n), {"x y z"}); int k = 1\'000; }',
        "q10.cpp": 'void f() { allowedText = "Listed on purpose"; }',
        "q12.cpp": 'void f() { kit::MakeButton(w, "Button_Play", m, At(1, 2, 3, 4), Tr("Play"), kGreen, 1, "play"); }',
        "q11.cpp": 'void f() { why = "the file is cut short"; }',
    }
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for name, code in {**flagged, **quiet}.items():
            pathlib.Path(scratch, name).write_text(code + "\n", encoding="utf-8")
        reported = problems(scratch, {("src/q10.cpp", "Listed on purpose"), ("src/q11.cpp", "*")})
    for name in flagged:
        if not any(line.startswith("src/%s:" % name) for line in reported):
            failures.append("%s was not reported: %s" % (name, flagged[name]))
    for line in reported:
        if not any(line.startswith("src/%s:" % name) for name in flagged):
            failures.append("reported what is no shown text: " + line)
    for failure in failures:
        print("self-test: " + failure)
    print("self-test: %s" % ("FAILED" if failures else "every way a text slips through is caught"))
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    here = pathlib.Path(__file__).resolve().parent
    src = pathlib.Path(argv[1]) if len(argv) > 1 else here.parent / "src"
    if not src.is_dir():
        print("%s is not a folder" % src)
        return 2
    found = problems(src, read_allowed(str(here / "shown_texts_allowed.txt")))
    for line in found:
        print(line)
    if found:
        print("%d text(s) a player may see are not in the catalogues: wrap them in Tr (platform/text/Translations.h)"
              " or, if no player sees them, add them to tests/shown_texts_allowed.txt with the reason" % len(found))
        return 1
    print("every shown text goes through the catalogues")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
