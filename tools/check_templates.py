#!/usr/bin/env python3
"""Checks the piece templates in assets/Tetrimos before the game asserts on them.

Every file: a JSON object with an integer "weight" >= 0, a palette "color", an optional
"sprite" that exists in assets/sprites, and 1..25 distinct integer [x, y] "squares" that
form one connected piece. The folder: at least 29 templates, names usable in the saved
game (no ",", ";", "/", not "null"), and the weights of the first 29 in byte order of
file names summing to 100, so every draw goes through the weights.

Usage: tools/check_templates.py [assets folder]   exit status 1 on any problem
"""
import json
import os
import sys

PALETTE = {"orange", "skyblue", "green", "yellow", "blue", "vermillion", "purple", "grey"}
OFFERED = 29
MAX_SQUARES = 25
MAX_COORD = 10


def connected(squares):
    cells = set(squares)
    seen = {squares[0]}
    todo = [squares[0]]
    while todo:
        x, y = todo.pop()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return len(seen) == len(cells)


def check_file(path, sprites_dir):
    problems = []
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        return ["not readable JSON: %s" % e]
    if not isinstance(data, dict):
        return ["not a JSON object"]
    w = data.get("weight")
    if not isinstance(w, int) or isinstance(w, bool) or w < 0:
        problems.append('"weight" must be an integer >= 0')
    if data.get("color") not in PALETTE:
        problems.append('"color" must be one of ' + ", ".join(sorted(PALETTE)))
    sprite = data.get("sprite")
    if sprite is not None and not os.path.isfile(os.path.join(sprites_dir, str(sprite) + ".png")):
        problems.append('"sprite" %r has no PNG in assets/sprites' % sprite)
    sq = data.get("squares")
    if not isinstance(sq, list) or not 1 <= len(sq) <= MAX_SQUARES:
        problems.append('"squares" must hold 1 to %d squares' % MAX_SQUARES)
        return problems
    cells = []
    for s in sq:
        if (not isinstance(s, list) or len(s) != 2 or
                not all(isinstance(v, int) and not isinstance(v, bool) and abs(v) <= MAX_COORD for v in s)):
            problems.append("square %r is not [x, y] with integers within +-%d" % (s, MAX_COORD))
            return problems
        cells.append((s[0], s[1]))
    if len(set(cells)) != len(cells):
        problems.append("a square is listed twice")
    elif not connected(cells):
        problems.append("the squares do not form one connected piece")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    folder = os.path.join(assets, "Tetrimos")
    sprites = os.path.join(assets, "sprites")
    files = sorted((f for f in os.listdir(folder) if f.endswith(".json")), key=lambda f: f.encode())
    bad = 0
    names = [f[:-5] for f in files]
    for name, f in zip(names, files):
        problems = check_file(os.path.join(folder, f), sprites)
        if not name or any(c in name for c in ",;/\\") or name == "null":
            problems.append('the name must be non-empty, without ",", ";", "/", and not "null"')
        for p in problems:
            print("%s: %s" % (f, p))
        bad += len(problems)
    if len(files) < OFFERED:
        print("Tetrimos holds %d templates; the spawner needs at least %d" % (len(files), OFFERED))
        bad += 1
    elif bad == 0:
        total = sum(json.load(open(os.path.join(folder, f)))["weight"] for f in files[:OFFERED])
        if total != 100:
            print("the weights of the first %d templates sum to %d, not 100" % (OFFERED, total))
            bad += 1
    if bad:
        return 1
    print("%d templates ok (%s ... %s)" % (len(files), names[0], names[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
