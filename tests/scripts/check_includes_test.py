#!/usr/bin/env python3
"""scripts/check-includes on small trees: a tree whose includes all go down passes, and each
kind of wrong include (or an undeclared folder), of the sources or of the tests, fails with a
line naming the file and why.

Usage: check_includes_test.py <path of scripts/check-includes>
"""
import pathlib
import subprocess
import sys
import tempfile

GOOD = {
    "cmake/game_folders.cmake": "set(TAMRIX_GAME_FOLDERS rules session board)\n",
    "src/platform/engine/engine.h": '#include "platform/log/log.h"\n',
    "src/platform/log/log.h": "",
    "src/platform/sdl/sdl_backend.cpp": '#include "platform/sdl/sdl_backend.h"\n#include "platform/engine/engine.h"\n',
    "src/platform/sdl/sdl_backend.h": "",
    "src/platform/web/web_storage.cpp": '#include "platform/engine/engine.h"\n',
    "src/rules/deal.h": "",
    "src/session/session.h": '#include "rules/deal.h"\n#include "platform/engine/engine.h"\n',
    "src/board/grid.cpp": '#include "session/session.h"\n#include "board/grid.h"\n',
    "src/board/grid.h": "",
    "src/app/main.cpp": '#include "platform/sdl/sdl_backend.h"\n#include "board/grid.h"\n',
    "tests/support/engine_harness.h": '#include "platform/engine/engine.h"\n',
    "tests/support/board_scene.h": '#include "support/engine_harness.h"\n#include "board/grid.h"\n',
    "tests/rules/deal_test.cpp": '#include "rules/deal.h"\n',
    "tests/session/session_test.cpp": '#include "support/engine_harness.h"\n#include "session/session.h"\n',
    "tests/board/grid_test.cpp": '#include "support/board_scene.h"\n',
    "tests/integration/board/game_test.cpp": '#include "support/board_scene.h"\n#include "app/main.h"\n',
    "tests/server/CMakeLists.txt": "",
    "tests/server/api_test.cpp": "",
}

# (what is wrong, file added or replaced, its text, what the refusal says)
CASES = [
    ("a game folder includes a later one", "src/session/later.cpp", '#include "board/grid.h"\n',
     "src/session/later.cpp:1 includes \"board/grid.h\": board comes after session"),
    ("a game folder includes the app", "src/board/app_use.cpp", '#include "app/main.h"\n', "app comes after board"),
    ("the engine includes the game", "src/platform/engine/engine.cpp", '\n#include "session/session.h"\n',
     "src/platform/engine/engine.cpp:2 includes \"session/session.h\": session comes after platform"),
    ("the rules include the engine", "src/rules/deal.cpp", '#include "platform/log/log.h"\n',
     "the rules must include nothing outside src/rules"),
    ("the core includes a backend", "src/platform/log/log.cpp", '#include "platform/web/web_storage.h"\n',
     "only the app includes a backend"),
    ("the game includes a backend", "src/board/grid.h", '#include "platform/sdl/sdl_backend.h"\n',
     "only the app includes a backend"),
    ("a backend includes another", "src/platform/web/web_storage.cpp", '#include "platform/sdl/sdl_backend.h"\n',
     "one backend never includes another"),
    ("a folder nobody declared", "src/extra/thing.cpp", "", "src/extra is neither the engine, the app nor a folder"),
    ("a test includes a later folder", "tests/session/later_test.cpp", '#include "board/grid.h"\n',
     "tests/session/later_test.cpp:1 includes \"board/grid.h\": board comes after session"),
    ("a test reaches a later folder through a support header", "tests/session/scene_test.cpp",
     '\n#include "support/board_scene.h"\n',
     "tests/session/scene_test.cpp:2 includes \"support/board_scene.h\", which reaches \"board/grid.h\": board comes after session"),
    ("a fixture beside a test includes a later folder", "tests/session/session_scene.h", '#include "board/grid.h"\n',
     "tests/session/session_scene.h:1 includes \"board/grid.h\": board comes after session"),
    ("tests of a folder that is not in the order", "tests/scene_builders/arranged_test.cpp", "",
     "tests/scene_builders holds tests that nothing builds"),
    ("a rules test reaches the engine", "tests/rules/deal_test.cpp", '#include "support/engine_harness.h"\n',
     "the rules' tests must reach nothing outside src/rules"),
]


def write(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(script, root):
    return subprocess.run([sys.executable, script, "--root", str(root)], capture_output=True, text=True)


def main():
    script = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        good = pathlib.Path(tmp) / "good"
        write(good, GOOD)
        r = run(script, good)
        if r.returncode != 0:
            failures.append(f"the good tree was refused:\n{r.stderr}")
        elif "board -> session (1)\nsession -> platform (1), rules (1)" not in r.stdout:
            failures.append(f"the graph is not printed as expected:\n{r.stdout}")
        for i, (what, name, text, said) in enumerate(CASES):
            root = pathlib.Path(tmp) / f"case{i}"
            write(root, GOOD | {name: text})
            r = run(script, root)
            if r.returncode == 0:
                failures.append(f"{what}: passed")
            elif said not in r.stderr:
                failures.append(f"{what}: the refusal does not say '{said}':\n{r.stderr}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
