"""check_edition.py over a small tree holding one fault at a time: each is found, and the sound
tree passes. Also the reading of literals the list of texts rests on."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import edition_texts  # noqa: E402

SOUND = {
    "engine/Texts.cpp": '// "Комментарий" is no text\nconst char* A = "Мощность %1 кВт";\n'
                        'const char* B = "Две " "части";\nconst char* C = "plain";\nchar D = \'"\';\n',
    "host/texts/HelpTopics.cpp": '{HelpTopicMainWindow, "main-window"},\n',
    "help/Torvs.html": '<h2 id="main-window">Окно</h2><h2 id="files">Файлы</h2>',
    "editions/en/Torvs.html": '<h2 id="main-window">Window</h2><h2 id="files">Files</h2><a href="#files">f</a>',
    "report/templates/ToothedBelt.frf": '# Шаблон\ntext style=head h=6 "Модуль [reM]"\nrow "Да" "мм"\n'
                                        'text wrap "Длинный \\\nтекст" \\\n  h=5\n',
    "editions/en/Forms/Report/ToothedBelt.frf": '# Template\ntext style=head h=6 "Module [reM]"\nrow "Yes" "mm"\n'
                                                'text wrap "A long text" h=5\n',
}
DICTIONARY = '"мощность %1 кВт"="Power %1 kW"\r\n"Две части"="Two parts"\r\n'


def run(files, dictionary):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            (Path(root) / name).parent.mkdir(parents=True, exist_ok=True)
            (Path(root) / name).write_text(text, encoding="utf-8")
        (Path(root) / "editions/en/KeltPlus.Dic").write_bytes(dictionary.encode("cp1251"))
        done = subprocess.run([sys.executable, str(HERE / "check_edition.py"), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckEditionTest(unittest.TestCase):
    def test_sound_tree_passes(self):
        self.assertEqual(run(SOUND, DICTIONARY), (0, ""))

    def test_each_fault_is_found(self):
        cases = [
            ("a text added without translation", {"engine/New.cpp": 'auto t = "Новый текст";\n'}, DICTIONARY,
             "no translation of 'Новый текст'"),
            ("a translation left Russian", {}, DICTIONARY.replace("Two parts", "Две части"), "is still Russian"),
            ("a value dropped", {}, DICTIONARY.replace("Power %1 kW", "Power kW"), "puts in other values"),
            ("an empty translation", {}, DICTIONARY.replace("Two parts", ""), "is empty"),
            ("an anchor missing", {"editions/en/Torvs.html": '<h2 id="main-window">W</h2>'}, DICTIONARY,
             "no anchor files of help/Torvs.html"),
            ("a help topic missing", {"host/texts/HelpTopics.cpp": '{HelpTopicX, "variant-table"},\n'}, DICTIONARY,
             "no anchor variant-table of a help topic"),
            ("a page left Russian", {"editions/en/Torvs.html": SOUND["editions/en/Torvs.html"] + "<p>Текст</p>"},
             DICTIONARY, "Torvs.html:1: Russian text"),
            ("a report variable lost", {"editions/en/Forms/Report/ToothedBelt.frf": 'text style=head h=6 "Module"\nrow "Yes" "mm"\n'
                                                                                    'text wrap "A long text" h=5\n'},
             DICTIONARY, "not the Russian template's statement"),
            ("a template text left Russian", {"editions/en/Forms/Report/ToothedBelt.frf": 'text style=head h=6 "Module [reM]"\nrow "Да" "mm"\n'
                                                                                          'text wrap "A long text" h=5\n'},
             DICTIONARY, "ToothedBelt.frf:2: Russian text"),
            ("an attribute of a continued statement changed",
             {"editions/en/Forms/Report/ToothedBelt.frf": 'text style=head h=6 "Module [reM]"\nrow "Yes" "mm"\n'
                                                          'text wrap "A long text" h=6\n'},
             DICTIONARY, "not the Russian template's statement"),
            ("a page of the template missing", {"editions/en/Forms/Report/ToothedBelt.frf": 'text style=head h=6 "Module [reM]"\n'},
             DICTIONARY, "statement lines, the Russian template"),
        ]
        for name, changed, dictionary, fault in cases:
            with self.subTest(name):
                code, out = run({**SOUND, **changed}, dictionary)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)

    def test_literals_are_read_as_the_compiler_joins_them(self):
        self.assertEqual(edition_texts.literals('x("a" "b\\"c"); // "d"\n/* "e" */ y(\'"\', "f\\r\\n")'),
                         ["ab\"c", "f\r\n"])

    def test_dictionary_is_read_as_the_translator_reads_it(self):
        data = '"Один"="One"\r\n"Два"="Two"="2"\r\nбез разделителя\r\n'.encode("cp1251")
        self.assertEqual(edition_texts.dictionary_entries(data),
                         [("Один", "One"), ("Два", 'Two"="2'), ("", "з разделител"), ("", "")])


if __name__ == "__main__":
    unittest.main()
