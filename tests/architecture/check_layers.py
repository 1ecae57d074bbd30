#!/usr/bin/env python3
"""Holds the tree to the arrows of layers.txt.

    check_layers.py ROOT

Every C, C++ and resource source under a library's folder belongs to that library (the deepest
folder of the list that holds it). Each of its includes names a header by its path from ROOT and
reaches only its own library or one its include arrows lead to; each library a CMakeLists.txt of
the folder links is one its arrows (include or link-only) lead to. A folder that makes a library
(tb_library) is in the list, and the arrows have no cycle. Prints one line per fault; exit code 1
when there is one. Tests, benchmarks and fuzz targets are outside the libraries and not held.
"""
import os
import re
import sys

SOURCE_EXTENSIONS = {".h", ".hpp", ".inc", ".c", ".cpp", ".rc"}
NOT_LIBRARIES = {".git", "build", "tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LINK = re.compile(r"target_link_libraries\s*\(([^)]*)\)", re.S)
LIBRARY_NAME = re.compile(r"\btb_\w+")


def read_layers(path):
    """{folder: (include arrows, link-only arrows)} and the faults of the list itself."""
    layers, faults = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, colon, rest = line.partition(":")
            folder = folder.strip()
            if not colon or not folder or folder in layers:
                faults.append(f"layers.txt:{number}: expected one line 'folder: folders' per library")
                continue
            includes, links = [], []
            for word in rest.split():
                if word.startswith("(") and word.endswith(")"):
                    links.append(word[1:-1])
                else:
                    includes.append(word)
            layers[folder] = (includes, links)
    for folder, (includes, links) in layers.items():
        for target in includes + links:
            if target not in layers:
                faults.append(f"layers.txt: {folder} points to {target}, which is no folder of the list")
    return layers, faults


def reach(layers, start, link_only):
    """The folders reachable from start along include arrows (and link-only ones when asked)."""
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        includes, links = layers.get(folder, ([], []))
        for target in includes + (links if link_only else []):
            if target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def owner(layers, relpath):
    """The deepest folder of the list that holds relpath, or None."""
    parts = relpath.split("/")
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in layers:
            return folder
    return None


def check(root):
    faults = []
    layers, list_faults = read_layers(os.path.join(root, "layers.txt"))
    faults += list_faults
    for folder in layers:
        if folder in reach(layers, folder, link_only=True):
            faults.append(f"layers.txt: {folder} reaches itself through its arrows")
        if not os.path.isfile(os.path.join(root, folder, "CMakeLists.txt")):
            faults.append(f"layers.txt: {folder} has no CMakeLists.txt")
    names = {"tb_" + folder.replace("/", "_"): folder for folder in layers}

    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d not in NOT_LIBRARIES]
            continue
        dirnames.sort()
        library = rel_dir if rel_dir in layers else owner(layers, rel_dir + "/x")
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            rel = f"{rel_dir}/{name}"
            if name == "CMakeLists.txt":
                faults += check_links(path, rel, rel_dir, library, layers, names)
            elif os.path.splitext(name)[1] in SOURCE_EXTENSIONS:
                if library is None:
                    faults.append(f"{rel}: in no library of layers.txt")
                else:
                    faults += check_includes(root, path, rel, library, layers)
    return faults


def check_links(path, rel, rel_dir, library, layers, names):
    faults = []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if "tb_library(" in text and rel_dir not in layers:
        faults.append(f"{rel}: makes a library, but {rel_dir} is not in layers.txt")
    if library is None:
        return faults
    allowed = reach(layers, library, link_only=True) | {library}
    for args in LINK.findall(text):
        for name in LIBRARY_NAME.findall(args)[1:] if args.split()[0].startswith("tb_") else LIBRARY_NAME.findall(args):
            target = names.get(name)
            if target is None:
                faults.append(f"{rel}: links {name}, which is no library of layers.txt")
            elif target not in allowed:
                faults.append(f"{rel}: {library} links {name}, against the arrows of layers.txt")
    return faults


def check_includes(root, path, rel, library, layers):
    faults = []
    allowed = reach(layers, library, link_only=False) | {library}
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, header = match.groups()
            if os.path.isfile(os.path.join(root, header)) and "/" in header:
                target = owner(layers, header)
                if target is None:
                    faults.append(f"{rel}:{number}: includes {header}, which is in no library")
                elif target not in allowed:
                    faults.append(f"{rel}:{number}: {library} includes {header} of {target}, "
                                  f"against the arrows of layers.txt")
            elif os.path.isfile(os.path.join(os.path.dirname(path), header)):
                faults.append(f"{rel}:{number}: includes {header}: name it by its path from the source root")
            elif quote == '"':
                faults.append(f"{rel}:{number}: includes {header}, which is no file of the tree")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
