#!/usr/bin/env python3
"""Holds the tree to the arrows of layers.txt.

    check_layers.py ROOT

Every C, C++ and resource source under a library's folder belongs to that library (the deepest
folder of the list that holds it). Each of its includes names a header by its plain path from ROOT
(no "..", no "./", no other include folder) and reaches only its own library or one its include
arrows lead to; comments and line splices are read as the compiler reads them. Only a library's
own CMakeLists.txt adds links to the targets it makes, and each library it links is one its arrows
(include or link-only) lead to; a link through a variable the check cannot resolve in the same
file, through a function of the tree or an included file of the tree, or for every later target
(link_libraries) is refused. A folder that makes a library (tb_library) is in the list, and the
arrows have no cycle. Prints one line per fault; exit code 1 when there is one. Tests, benchmarks
and fuzz targets are outside the libraries and their includes are not held, but they may not add
links to a library's targets either.
"""
import os
import posixpath
import re
import sys

SOURCE_EXTENSIONS = {".h", ".hpp", ".inc", ".c", ".cpp", ".rc"}
NOT_LIBRARIES = {".git", "build", "tests", "bench", "fuzz"}
NOT_SOURCES = {".git", "build"}
DIRECTIVE = re.compile(r"^\s*#\s*(include_next|include|import)\b\s*(.*)$")
HEADER_NAME = re.compile(r'^(?:"([^"]*)"|<([^>]*)>)')
LIBRARY_NAME = re.compile(r"\btb_\w+")
VARIABLE = re.compile(r"\$\{(\w+)\}")
UNRESOLVED = re.compile(r"\$(?:\{|ENV\{|CACHE\{)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
# CMake's own variables that name system libraries; the tree may read them, never set them.
CMAKE_LIBRARY_VARIABLES = {"CMAKE_DL_LIBS", "CMAKE_THREAD_LIBS_INIT"}
LINK_PROPERTY = re.compile(r"LINK_LIBRARIES|LINK_INTERFACE_LIBRARIES")


# --- C and C++ sources -------------------------------------------------------------------------

def splice(text):
    """The text with every backslash-newline removed, and the original line of each character."""
    out, lines, line, i = [], [], 1, 0
    while i < len(text):
        if text[i] == "\\" and text.startswith("\n", i + 1):
            i, line = i + 2, line + 1
            continue
        if text[i] == "\\" and text.startswith("\r\n", i + 1):
            i, line = i + 3, line + 1
            continue
        out.append(text[i])
        lines.append(line)
        if text[i] == "\n":
            line += 1
        i += 1
    return "".join(out), lines


def strip_comments(text):
    """The (spliced) text with each comment turned to spaces, newlines kept; literals stay."""
    out, i, n = list(text), 0, len(text)

    def blank(start, end):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(i, end)
            i = end
        elif c == '"':
            raw = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
            if raw and word_before(text, i) in ("R", "u8R", "uR", "UR", "LR"):
                end = text.find(")" + raw.group(1) + '"', i)
                end = n if end < 0 else end + len(raw.group(1)) + 2
                blank(i, end)   # its lines are text, never directives
                i = end
            else:
                i = literal_end(text, i, '"')
        elif c == "'":
            # A quote after a number or a name (1'000) is a digit separator, not a character literal.
            if word_before(text, i) in ("", "u8", "u", "U", "L"):
                i = literal_end(text, i, "'")
            else:
                i += 1
        else:
            i += 1
    return "".join(out)


def word_before(text, i):
    return re.search(r"[\w.]*$", text[max(0, i - 64):i]).group(0)


def literal_end(text, start, quote):
    """The index after the literal that opens at start; a literal ends at the end of its line too."""
    i = start + 1
    while i < len(text) and text[i] not in (quote, "\n"):
        i += 2 if text[i] == "\\" else 1
    return min(i + 1, len(text)) if i < len(text) and text[i] == quote else i


def includes(text):
    """(line, header, quote) of each include directive; header None when it names no header."""
    spliced, lines = splice(text)
    stripped = strip_comments(spliced)
    found, offset = [], 0
    for logical in stripped.split("\n"):
        match = DIRECTIVE.match(logical)
        if match:
            line = lines[offset] if offset < len(lines) else (lines[-1] if lines else 1)
            name = HEADER_NAME.match(match.group(2).strip())
            if name:
                quote = '"' if name.group(1) is not None else "<"
                found.append((line, name.group(1) if quote == '"' else name.group(2), quote))
            else:
                found.append((line, None, match.group(2).strip()))
        offset += len(logical) + 1
    return found


# --- CMake files -------------------------------------------------------------------------------

BRACKET = re.compile(r"\[(=*)\[")


def comment_end(text, i):
    """The index after the comment that starts with the "#" at i: a bracket comment, or the line."""
    opened = BRACKET.match(text, i + 1)
    if opened:
        end = text.find("]" + opened.group(1) + "]", opened.end())
        return len(text) if end < 0 else end + len(opened.group(1)) + 2
    end = text.find("\n", i)
    return len(text) if end < 0 else end


def cmake_commands(text):
    """(line, command in lower case, arguments) of each command invocation; comments dropped."""
    commands, i, n, line = [], 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c == "#":
            end = comment_end(text, i)
            line += text.count("\n", i, end)
            i = end
        elif c.isalpha() or c == "_":
            name = re.match(r"\w+", text[i:]).group(0)
            j = i + len(name)
            while j < n and text[j] in " \t":
                j += 1
            if j < n and text[j] == "(":
                start_line = line
                args, j, line = cmake_arguments(text, j + 1, line)
                commands.append((start_line, name.lower(), args))
                i = j
            else:
                i = j
        else:
            i += 1
    return commands


def cmake_arguments(text, i, line):
    """The arguments from after the opening parenthesis, the index after the closing one, the line."""
    args, depth, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c == "#":
            end = comment_end(text, i)
            line += text.count("\n", i, end)
            i = end
        elif c == "(":
            depth += 1
            i += 1
        elif c == ")":
            i += 1
            if depth == 0:
                break
            depth -= 1
        elif c == '"':
            j, value = i + 1, []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    value.append(text[j:j + 2])
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            word = "".join(value)
            line += word.count("\n")
            args.append(word)
            i = j + 1
        elif BRACKET.match(text, i):
            opened = BRACKET.match(text, i)
            end = text.find("]" + opened.group(1) + "]", opened.end())
            end = n if end < 0 else end
            args.append(text[opened.end():end])
            line += text.count("\n", i, end)
            i = end + len(opened.group(1)) + 2
        else:
            j = i
            while j < n and text[j] not in ' \t\r\n()#"':
                if text[j] == "\\":
                    j += 1
                j += 1
            args.append(text[i:j])
            i = j
    return args, i, line


def resolve(word, variables):
    """The values a word may take with the file's variables put in, or None when one is unknown."""
    names = VARIABLE.findall(word)
    for name in names:
        if name not in variables and name not in CMAKE_LIBRARY_VARIABLES:
            return None
    values = [word]
    for name in names:
        options = variables.get(name, [""]) if name not in CMAKE_LIBRARY_VARIABLES else [""]
        values = [v.replace("${" + name + "}", o) for v in values for o in options]
    if any(UNRESOLVED.search(v) for v in values):
        return None
    return [part for v in values for part in v.split(";") if part]


class CmakeFile:
    def __init__(self, rel, text):
        self.rel = rel
        self.folder = posixpath.dirname(rel) or "."
        self.commands = cmake_commands(text)
        self.variables = {}     # every value a variable of the file is ever given
        self.targets = set()    # the targets the file makes
        self.functions = set()  # the functions and macros the file defines
        self.aliases = {}       # alias: the target it names
        for _, command, args in self.commands:
            if command in ("set", "list") and args:
                name, values = (args[0], args[1:]) if command == "set" else \
                    ((args[1], args[2:]) if len(args) > 1 and args[0] in ("APPEND", "PREPEND", "INSERT") else (None, []))
                if name is None:
                    continue
                if "CACHE" in values:
                    values = values[:values.index("CACHE")]
                values = [v for v in values if v != "PARENT_SCOPE"]
                self.variables.setdefault(name, []).append(";".join(values))
            elif command in ("function", "macro") and args:
                self.functions.add(args[0])
        for _, command, args in self.commands:
            if command in ("tb_library", "add_library", "add_executable") and args:
                for name in resolve(args[0], self.variables) or []:
                    self.targets.add(name)
                    if len(args) > 2 and args[1] == "ALIAS":
                        self.aliases[name] = args[2]


def check_cmake(files, layers, names):
    faults = []
    makers = {}   # target: the file that makes it
    functions, aliases = set(), {}
    for f in files:
        for target in f.targets:
            makers.setdefault(target, f)
        functions |= f.functions
        aliases.update(f.aliases)
    functions -= {"tb_library"}
    for f in files:
        library = f.folder if f.folder in layers and posixpath.basename(f.rel) == "CMakeLists.txt" else None
        own = names_of(layers, library)
        for line, command, args in f.commands:
            where = f"{f.rel}:{line}"
            if command in ("set", "list") and args and (args[0] in CMAKE_LIBRARY_VARIABLES or
                                                         (len(args) > 1 and args[1] in CMAKE_LIBRARY_VARIABLES)):
                faults.append(f"{where}: sets CMake's own library variable, which the check reads as a system library")
            if command == "link_libraries":
                faults.append(f"{where}: link_libraries links every later target: link the target by name")
                continue
            if library and command in functions:
                faults.append(f"{where}: calls {command}, a function of the tree the check cannot follow: "
                              f"link the library here by name")
                continue
            if library and command == "include" and args and (args[0].endswith(".cmake") or "/" in args[0]):
                faults.append(f"{where}: includes {args[0]}, a file the check cannot follow")
                continue
            link = link_arguments(command, args)
            if link is None:
                continue
            first, linked = link
            targets = resolve(first, f.variables)
            if targets is None:
                if library:
                    faults.append(f"{where}: {command} names its target through {first}, which the check "
                                  f"cannot resolve")
                continue
            for target in targets:
                maker = makers.get(target)
                made_here = maker is f
                if maker is not None and not made_here and maker.folder in layers:
                    faults.append(f"{where}: adds links to {target}, which {maker.rel} makes: only that file links it")
                elif library and not made_here:
                    faults.append(f"{where}: adds links to {target}, which this file does not make")
            if not library or not all(makers.get(t) is f for t in targets):
                continue
            allowed = reach(layers, library, link_only=True) | {library}
            for word in linked:
                values = resolve(word, f.variables)
                if values is None:
                    faults.append(f"{where}: links through {word}, which the check cannot resolve: name the library")
                    continue
                for value in values:
                    value = aliases.get(value, value)
                    for name in LIBRARY_NAME.findall(value):
                        if name in own:
                            continue
                        target = names.get(name)
                        if target is None:
                            faults.append(f"{where}: links {name}, which is no library of layers.txt")
                        elif target not in allowed:
                            faults.append(f"{where}: {library} links {name}, against the arrows of layers.txt")
                    alias = makers.get(value)
                    if alias is not None and value not in names and alias.folder != f.folder:
                        faults.append(f"{where}: links {value}, a target of {alias.rel} that is no library of layers.txt")
    return faults


def names_of(layers, library):
    return {"tb_" + library.replace("/", "_")} if library else set()


def link_arguments(command, args):
    """(the target, the words that may name what it links) of a command that adds links, or None."""
    if command in ("target_link_libraries", "target_link_options", "target_link_directories") and args:
        return args[0], [a for a in args[1:] if a not in LINK_KEYWORDS]
    if command == "set_target_properties" and "PROPERTIES" in args:
        at = args.index("PROPERTIES")
        pairs = args[at + 1:]
        words = [v for k, v in zip(pairs[::2], pairs[1::2]) if LINK_PROPERTY.search(k)]
        if words:
            return ";".join(args[:at]), words
    if command == "set_property" and args and args[0] == "TARGET" and "PROPERTY" in args:
        at = args.index("PROPERTY")
        if at + 1 < len(args) and LINK_PROPERTY.search(args[at + 1]):
            targets = [a for a in args[1:at] if a not in ("APPEND", "APPEND_STRING")]
            return ";".join(targets), args[at + 2:]
    return None


# --- the list and the tree ---------------------------------------------------------------------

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
            includes_, links = [], []
            for word in rest.split():
                if word.startswith("(") and word.endswith(")"):
                    links.append(word[1:-1])
                else:
                    includes_.append(word)
            layers[folder] = (includes_, links)
    for folder, (includes_, links) in layers.items():
        for target in includes_ + links:
            if target not in layers:
                faults.append(f"layers.txt: {folder} points to {target}, which is no folder of the list")
    return layers, faults


def reach(layers, start, link_only):
    """The folders reachable from start along include arrows (and link-only ones when asked)."""
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        includes_, links = layers.get(folder, ([], []))
        for target in includes_ + (links if link_only else []):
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
    root = os.path.realpath(root)
    faults = []
    layers, list_faults = read_layers(os.path.join(root, "layers.txt"))
    faults += list_faults
    for folder in layers:
        if folder in reach(layers, folder, link_only=True):
            faults.append(f"layers.txt: {folder} reaches itself through its arrows")
        if not os.path.isfile(os.path.join(root, folder, "CMakeLists.txt")):
            faults.append(f"layers.txt: {folder} has no CMakeLists.txt")
    names = {"tb_" + folder.replace("/", "_"): folder for folder in layers}

    sources, cmake_files, headers = [], [], {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d not in NOT_SOURCES]
            rel_dir = ""
        dirnames.sort()
        for name in sorted(filenames):
            rel = posixpath.join(rel_dir, name)
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                    cmake_files.append(CmakeFile(rel, f.read()))
            elif os.path.splitext(name)[1] in SOURCE_EXTENSIONS and rel_dir.split("/")[0] not in NOT_LIBRARIES:
                sources.append(rel)
                headers.setdefault(name, []).append(rel)

    for f in cmake_files:
        if posixpath.basename(f.rel) == "CMakeLists.txt" and any(c == "tb_library" for _, c, _ in f.commands) \
                and f.folder not in layers:
            faults.append(f"{f.rel}: makes a library, but {f.folder} is not in layers.txt")
    faults += check_cmake(cmake_files, layers, names)
    for rel in sources:
        library = owner(layers, rel)
        if library is None:
            faults.append(f"{rel}: in no library of layers.txt")
        else:
            faults += check_includes(root, rel, library, layers, headers)
    return faults


def tree_path(root, path):
    """The path from root of the file at path (symbolic links followed), or None outside the tree."""
    real = os.path.realpath(path)
    if not os.path.isfile(real):
        return None
    rel = os.path.relpath(real, root).replace(os.sep, "/")
    return None if rel.startswith("../") or rel == ".." else rel


def check_includes(root, rel, library, layers, headers):
    faults = []
    allowed = reach(layers, library, link_only=False) | {library}
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        found = includes(f.read())
    for number, header, quote in found:
        where = f"{rel}:{number}"
        if header is None:
            faults.append(f"{where}: includes {quote or 'nothing'}, which names no header: write the header's path")
            continue
        spelled = header.replace("\\", "/")
        from_root = tree_path(root, os.path.join(root, spelled)) if not os.path.isabs(spelled) else None
        beside = tree_path(root, os.path.join(root, posixpath.dirname(rel), spelled))
        absolute = tree_path(root, spelled) if os.path.isabs(spelled) else None
        target_rel = from_root or absolute or beside
        if target_rel is None:
            suffix = [h for h in headers.get(posixpath.basename(spelled), []) if h.endswith("/" + spelled)]
            if suffix:
                faults.append(f"{where}: includes {header}: name it by its path from the source root ({suffix[0]})")
                target_rel = suffix[0]
            elif quote == '"':
                faults.append(f"{where}: includes {header}, which is no file of the tree")
            if target_rel is None:
                continue
        elif target_rel != header:
            faults.append(f"{where}: includes {header}: name it by its path from the source root ({target_rel})")
        target = owner(layers, target_rel)
        if target is None:
            faults.append(f"{where}: includes {target_rel}, which is in no library")
        elif target not in allowed:
            faults.append(f"{where}: {library} includes {target_rel} of {target}, against the arrows of layers.txt")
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
