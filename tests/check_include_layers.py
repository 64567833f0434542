#!/usr/bin/env python3
"""Checks the include rules of src/'s folders: each low folder includes nothing from a folder
above it, and the libraries' headers stay behind the platform parts that wrap them.

    tests/check_include_layers.py [SRC]     checks SRC (default: the src/ beside tests/)
    tests/check_include_layers.py --self-test

Every include that breaks a rule is printed as "file:line: includes X: rule", and the exit code
is 1. --self-test writes a small tree that breaks each rule once and checks each is reported, so
a rule whose pattern no longer matches anything cannot pass unnoticed.
"""

import pathlib
import re
import sys
import tempfile

# (folder under src/, the folders and files its "..." includes may name, why). A file is held to
# every rule whose folder it lies in. Paths in includes are relative to src/.
FOLDER_RULES = [
    ("platform/", ["platform/"], "the platform knows nothing of the game"),
    ("maths/", ["maths/", "platform/services/SharedRandom.h", "platform/services/DebugLog.h",
                "platform/text/Translations.h"],
     "the questions sit below everything that asks them: themselves, the shared random sequence "
     "(a seed replays a session), the log and the texts' catalogues, no engine"),
    ("learning/", ["learning/", "maths/", "platform/services/SharedRandom.h", "platform/services/DebugLog.h",
                   "platform/text/Translations.h"],
     "the learner model sits beside the questions: itself, the questions, the shared random "
     "sequence and the log, no engine"),
    ("state/", ["state/", "maths/", "learning/", "platform/services/", "platform/core/",
                "platform/text/Translations.h", "platform/text/Utf8.h", "platform/gfx/InterfaceCharacters.h"],
     "the saved data is the game's lowest layer: it may use the questions' terms, the platform's "
     "services and its component base, the texts' catalogues for what it says about itself, the "
     "table of letters the interface writes (what a child's name may hold), nothing that plays or "
     "shows"),
    ("parents/", ["parents/", "state/", "learning/", "maths/", "menus/", "ads/", "platform/"],
     "the corner's screens and gate use the saved data and the questions, never a challenge"),
]

# (pattern of a <...> include, the folders it may appear in, what it is). Only the folders listed
# may include it; game code never does.
LIBRARY_RULES = [
    (r"^(GL|GLES\d*|GLFW|EGL|KHR)/", ["platform/gfx/gl/", "platform/app/"], "GL and the window"),
    (r"^sqlite3", ["platform/services/native/"], "SQLite"),
    (r"^(bt\w*\.h|bullet/|LinearMath/|BulletCollision/|BulletDynamics/)", ["platform/physics/"], "Bullet"),
    (r"^(AL/|espeak)", ["platform/audio/"], "OpenAL and eSpeak NG"),
    (r"^emscripten", ["platform/"], "emscripten"),
]

# Folders whose <...> includes must be the C++ standard library's (lower-case names without an
# extension or a folder).
STANDARD_ONLY = [("maths/", "the questions use the standard library only"),
                 ("learning/", "the learner model uses the standard library only")]
STANDARD_HEADER = re.compile(r"^[a-z_]+$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes(path):
    """(line number, '<' or '"', name) of every include in a file."""
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def problems(src):
    """Every broken rule under src, as "file:line: includes X: rule" lines, in file order."""
    src = pathlib.Path(src)
    found = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".hpp", ".inl")):
        relative = path.relative_to(src).as_posix()
        for number, kind, name in includes(path):
            where = f"src/{relative}:{number}: includes {kind}{name}{'>' if kind == '<' else kind}"
            if kind == '"':
                for folder, allowed, why in FOLDER_RULES:
                    if relative.startswith(folder) and not any(name.startswith(a) for a in allowed):
                        found.append(f"{where}: {folder} may include only {', '.join(allowed)} ({why})")
                continue
            for pattern, allowed, what in LIBRARY_RULES:
                if re.search(pattern, name) and not any(relative.startswith(a) for a in allowed):
                    found.append(f"{where}: {what} only in {', '.join(allowed)}")
            for folder, why in STANDARD_ONLY:
                if relative.startswith(folder) and not STANDARD_HEADER.match(name):
                    found.append(f"{where}: {folder} includes no library headers ({why})")
    return found


def self_test():
    """Breaks each rule once in a scratch tree; true when every break is reported, and nothing else."""
    breaks = {
        "platform/core/Climbs.h": '#include "state/GameData.h"',
        "maths/UsesTheEngine.cpp": '#include "platform/core/World.h"',
        "learning/PlaysAChallenge.cpp": '#include "challenges/Challenge.h"',
        "maths/UsesALibrary.cpp": "#include <glm/glm.hpp>",
        "state/ReadsTheCorner.cpp": '#include "parents/ParentsGate.h"',
        "parents/OpensAChallenge.cpp": '#include "challenges/LightningMath.h"',
        "town/DrawsItself.cpp": "#include <GLES3/gl3.h>",
        "challenges/Stores.cpp": "#include <sqlite3.h>",
        "town/Collides.cpp": "#include <btBulletDynamicsCommon.h>",
        "menus/Plays.cpp": "#include <AL/al.h>",
        "session/Page.cpp": "#include <emscripten.h>",
    }
    allowed = {
        "maths/Fine.cpp": '#include <vector>\n#include "maths/Level.h"\n#include "platform/services/SharedRandom.h"',
        "learning/Fine.cpp": '#include <map>\n#include "maths/QuestionText.h"\n#include "platform/services/DebugLog.h"',
        "state/Fine.cpp":
            '#include "learning/LearnerModel.h"\n#include "maths/Level.h"\n'
            '#include "platform/core/World.h"\n#include "platform/services/Runtime.h"',
        "platform/gfx/gl/Fine.cpp": "#include <GLES3/gl3.h>",
        "platform/physics/Fine.cpp": "#include <btBulletDynamicsCommon.h>",
        "town/Fine.cpp": '#include <glm/glm.hpp>\n#include "state/GameData.h"',
    }
    with tempfile.TemporaryDirectory() as scratch:
        for relative, text in {**breaks, **allowed}.items():
            path = pathlib.Path(scratch, relative)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text + "\n", encoding="utf-8")
        reported = problems(scratch)
    ok = True
    for relative in breaks:
        if not any(line.startswith(f"src/{relative}:") for line in reported):
            print(f"self-test: the break in {relative} was not reported")
            ok = False
    for line in reported:
        if not any(line.startswith(f"src/{relative}:") for relative in breaks):
            print(f"self-test: reported an allowed include: {line}")
            ok = False
    return ok


def main(argv):
    if argv[1:] == ["--self-test"]:
        ok = self_test()
        print("the include rules catch every break" if ok else "the include rules missed a break")
        return 0 if ok else 1
    src = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"{src} is not a folder")
        return 2
    found = problems(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the folders' rules")
        return 1
    print("every include keeps the folders' rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
