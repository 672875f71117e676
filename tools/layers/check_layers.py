#!/usr/bin/env python3
"""Fails when a game/ folder includes a folder above it in the layer list of game/CMakeLists.txt.

usage: check_layers.py [ROOT]   (ROOT: the repository, default the one holding this script)
Each offending include is named as file:line, with the include and the two folders.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^"]+)"')


def layers(root):
    """The folders of game/, lowest first, as VORN_GAME_LAYERS lists them."""
    text = (root / "game" / "CMakeLists.txt").read_text()
    match = re.search(r"set\(VORN_GAME_LAYERS\b(.*?)\)", text, re.S)
    if not match:
        raise SystemExit("check_layers: game/CMakeLists.txt sets no VORN_GAME_LAYERS")
    lines = (line.split("#", 1)[0] for line in match.group(1).splitlines())
    return [word for line in lines for word in line.split()]


def problems(root):
    order = layers(root)
    rank = {folder: i for i, folder in enumerate(order)}
    top = len(order)  # files directly in game/ sit above every folder
    game = root / "game"
    found = []
    for folder in sorted(p for p in game.iterdir() if p.is_dir()):
        if folder.name not in rank:
            found.append(f"game/{folder.name}/: a folder missing from VORN_GAME_LAYERS in game/CMakeLists.txt")
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                include = INCLUDE.match(line)
                if not include:
                    continue
                target = include.group(1)
                above = target.split("/", 1)[0] if "/" in target else None
                target_rank = rank.get(above, top) if above else top
                if target_rank > rank[folder.name]:
                    where = f"game/{above}" if above else "game/"
                    found.append(f'{source.relative_to(root)}:{number}: includes "game/{target}": '
                                 f"{where} sits above game/{folder.name}")
    return found


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    found = problems(root)
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        print(f"check_layers: {len(found)} include(s) against the order of game/CMakeLists.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
