#!/usr/bin/env python3
"""Checks how the folders under src/ include each other.

- The engine (src/platform) includes nothing of the game.
- Only src/platform/backend includes SDL or emscripten headers.
- The folders of the game (every folder of src/ but platform) include each other without a
  cycle: a cycle, old or new, fails the check and names the includes that close it.

Prints one line per problem and exits with 1 when there is any.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SYSTEM_LIBRARIES = re.compile(r"^(SDL2?/|SDL[_.]|emscripten)")


def sources():
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SRC), path


def folder_of(relative):
    return relative.split(os.sep)[0]


def main():
    problems = []
    edges = {}  # (from, to) -> first include that makes it
    for relative, path in sources():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        here = folder_of(relative)
        in_backend = relative.startswith(os.path.join("platform", "backend") + os.sep)
        for kind, target in INCLUDE.findall(text):
            where = f"src/{relative}: #include {kind}{target}{'>' if kind == '<' else chr(34)}"
            if SYSTEM_LIBRARIES.match(target) and not in_backend:
                problems.append(f"{where}: SDL and emscripten belong to src/platform/backend")
            if kind != '"' or not os.path.exists(os.path.join(SRC, target)):
                continue
            there = folder_of(target)
            if here == "platform" and there != "platform":
                problems.append(f"{where}: the engine includes no game code")
            if here != there and "platform" not in (here, there):
                edges.setdefault((here, there), where)

    graph = {}
    for (a, b) in edges:
        graph.setdefault(a, set()).add(b)
    # Every cycle is reported once, from its smallest folder.
    seen = set()

    def walk(start, node, path):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                cycle = path + [start]
                key = frozenset(zip(cycle, cycle[1:]))
                if key not in seen:
                    seen.add(key)
                    links = "; ".join(edges[(x, y)] for x, y in zip(cycle, cycle[1:]))
                    problems.append("include cycle " + " -> ".join(cycle) + ": " + links)
            elif nxt > start and nxt not in path:
                walk(start, nxt, path + [nxt])

    for start in sorted(graph):
        walk(start, start, [start])

    for line in problems:
        print(line)
    if problems:
        print(f"layering: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
