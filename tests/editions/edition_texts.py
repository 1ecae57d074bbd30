"""The built-in texts of the library and of its tool, read from the sources: every string literal
with a Cyrillic letter in it (adjacent literals joined, as the compiler joins them), so that a text
added later is listed without anyone listing it. Comments are skipped."""
import re
from pathlib import Path

# The folders whose texts the engineer reads: the library's and the command-line tool's.
TEXT_FOLDERS = ["engine", "host", "dialogs", "report", "ui", "i18n", "tools/toothedbelt"]
SUFFIXES = {".cpp", ".h", ".inc"}
# Literals that are never shown: none today; a literal named here needs a reason beside it.
NOT_SHOWN = {}

CYRILLIC = re.compile("[\u0400-\u04ff]")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def literals(source):
    """The string literals of a C++ source, adjacent ones joined, in order."""
    out, i, n = [], 0, len(source)
    joined, last_end = None, -1
    while i < n:
        ch = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
            continue
        if source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        if ch == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
            continue
        if ch == '"' and not (i > 0 and source[i - 1] == "R"):
            j, text = i + 1, []
            while j < n and source[j] != '"':
                if source[j] == "\\":
                    text.append(ESCAPES.get(source[j + 1], source[j + 1]))
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            value = "".join(text)
            if joined is not None and source[last_end:i].strip() == "":
                joined += value
                out[-1] = joined
            else:
                joined = value
                out.append(value)
            last_end = j + 1
            i = j + 1
            continue
        i += 1
    return out


def built_in_texts(root):
    """{text: first file} of every Cyrillic literal in the text folders under root."""
    texts = {}
    for folder in TEXT_FOLDERS:
        for path in sorted((Path(root) / folder).rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            for text in literals(path.read_text(encoding="utf-8")):
                if CYRILLIC.search(text) and text not in NOT_SHOWN:
                    texts.setdefault(text, str(path.relative_to(root)))
    return texts


def dictionary_entries(data):
    """The entries of a dictionary file as the translator reads them: (source, translation)."""
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        text = data.decode("cp1251")
    entries, start = [], 0
    while start < len(text):
        begin = start + (1 if start > 0 and text[start] == "\n" and text[start - 1] == "\r" else 0)
        end = begin
        while end < len(text) and text[end] not in "\r\n":
            end += 1
        line = text[begin:end]
        found = line.find('"="')
        if found >= 0:
            entries.append((line[1:found], line[found + 3:-1] if len(line) > found + 3 else ""))
        else:
            entries.append(("", line[2:-1]))
        start = end + 1
    return entries


def lookup_key(text):
    """A text as the translator looks it up: CR LF as "||", letter case folded."""
    return text.replace("\r\n", "||").lower()
