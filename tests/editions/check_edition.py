"""The English edition against the built-in texts: every text the library and its tool can show
has its translation in editions/en/KeltPlus.Dic (with the same %1 ... %9 in it and no Cyrillic
letter left), the help page has every anchor of the Russian one and of the windows' help topics,
and the report template is the Russian one with its texts translated.

    check_edition.py ROOT            prints one line per fault; exit code 1 when there is one
    check_edition.py ROOT --missing  prints the dictionary lines still to be translated, to be
                                     filled in and appended (Windows-1251, CR LF) to KeltPlus.Dic
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import edition_texts  # noqa: E402

PLACEHOLDER = re.compile(r"%[1-9]")
QUOTED = re.compile(r'"[^"]*"')


def dictionary_faults(root, texts):
    path = Path(root) / "editions/en/KeltPlus.Dic"
    entries = {}
    for source, translation in edition_texts.dictionary_entries(path.read_bytes()):
        entries.setdefault(edition_texts.lookup_key(source), translation)   # the first entry wins
    faults, missing = [], []
    for text, where in texts.items():
        translation = entries.get(edition_texts.lookup_key(text))
        if translation is None:
            missing.append(text)
            faults.append(f"{where}: no translation of {text!r}")
        elif not translation.strip():
            faults.append(f"{where}: the translation of {text!r} is empty")
        elif edition_texts.CYRILLIC.search(translation):
            faults.append(f"{where}: the translation of {text!r} is still Russian: {translation!r}")
        elif set(PLACEHOLDER.findall(text)) != set(PLACEHOLDER.findall(translation)):
            faults.append(f"{where}: the translation of {text!r} puts in other values: {translation!r}")
    return faults, missing


def help_faults(root):
    ru = (Path(root) / "help/Torvs.html").read_text(encoding="utf-8")
    en = (Path(root) / "editions/en/Torvs.html").read_text(encoding="utf-8")
    anchors = re.findall(r'id="([^"]+)"', en)
    topics = re.findall(r'\{HelpTopic\w+, "([^"]+)"\}', (Path(root) / "host/texts/HelpTopics.cpp").read_text(encoding="utf-8"))
    faults = [f"editions/en/Torvs.html: no anchor {a} of help/Torvs.html" for a in re.findall(r'id="([^"]+)"', ru)
              if a not in anchors]
    faults += [f"editions/en/Torvs.html: no anchor {a} of a help topic" for a in topics if a not in anchors]
    faults += [f"editions/en/Torvs.html: a link to #{a}, which is no anchor" for a in re.findall(r'href="#([^"]+)"', en)
               if a not in anchors]
    faults += [f"editions/en/Torvs.html:{n}: Russian text" for n, line in enumerate(en.splitlines(), 1)
               if edition_texts.CYRILLIC.search(line)]
    if not topics:
        faults.append("host/texts/HelpTopics.cpp: no help topic found")
    return faults


def template_faults(root):
    """Line by line the same statements, attributes and report variables; only quoted texts differ."""
    ru = (Path(root) / "report/templates/ToothedBelt.frf").read_text(encoding="utf-8").splitlines()
    en = (Path(root) / "editions/en/Forms/Report/ToothedBelt.frf").read_text(encoding="utf-8").splitlines()
    def statements(lines):
        """(first line number, text) of each statement, a line ending in a backslash joined to the next."""
        out, pending = [], None
        for n, line in enumerate(lines, 1):
            if pending is None and (not line.strip() or line.startswith("#")):
                continue
            start, text = pending if pending else (n, "")
            text += line[:-1] if line.endswith("\\") else line
            pending = (start, text) if line.endswith("\\") else None
            if pending is None:
                out.append((start, text))
        if pending:
            out.append(pending)
        return out
    # A statement without its texts, blanks between its words as one.
    frame = lambda statement: re.sub(r"\s+", " ", QUOTED.sub('""', statement)).strip()
    ru_lines, en_lines = statements(ru), statements(en)
    faults = []
    if len(ru_lines) != len(en_lines):
        faults.append(f"editions/en/Forms/Report/ToothedBelt.frf: {len(en_lines)} statement lines, the Russian template {len(ru_lines)}")
    for (_, r), (n, e) in zip(ru_lines, en_lines):
        if frame(r) != frame(e) or re.findall(r"\[\w+\]", r) != re.findall(r"\[\w+\]", e):
            faults.append(f"editions/en/Forms/Report/ToothedBelt.frf:{n}: not the Russian template's statement: {e}")
        if edition_texts.CYRILLIC.search(e):
            faults.append(f"editions/en/Forms/Report/ToothedBelt.frf:{n}: Russian text")
    return faults


def main(argv):
    root = argv[1]
    texts = edition_texts.built_in_texts(root)
    faults, missing = dictionary_faults(root, texts)
    if "--missing" in argv:
        for text in missing:
            print('"%s"="…"' % text.replace("\r\n", "||"))
        return 0
    if not texts:
        faults.append("no built-in text found")
    faults += help_faults(root) + template_faults(root)
    for fault in faults:
        print(fault)
    if missing:
        print(f"{len(missing)} texts untranslated; check_edition.py {root} --missing lists them as dictionary lines")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
