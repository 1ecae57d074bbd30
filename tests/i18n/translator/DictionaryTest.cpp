// The dictionary file format, the look-up rules and files that are not dictionaries at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/text/Cp1251.h"
#include "i18n/translator/vorTranslator.h"
#include "tests/support/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace std::string_literals;

class DictionaryTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeDictionary(); }
  std::filesystem::path Dir() const { return FFolder.Dir(); }
  // Loads a dictionary holding exactly these bytes.
  std::string Load(const std::string& bytes) const {
    const auto path = (Dir() / "KeltPlus.Dic").string();
    std::ofstream(path, std::ios::binary) << bytes;
    LoadDictionary(path);
    return path;
  }
  // The same for a dictionary of single bytes, whose text is Windows-1251.
  std::string LoadCp1251(const std::string& text) const { return Load(Utf8ToCp1251(text).Bytes); }
  TTempFolder FFolder;
};

TEST_F(DictionaryTest, LineIsSplitAtTheFirstSeparatorSkippingFirstAndLastCharacter) {
  struct Case { std::string line, source, translation; };
  const Case cases[] = {
      {"\"Расчет\"=\"Calculation\"", "Расчет", "Calculation"},
      {"\"a\"=\"b\"=\"c\"", "a", "b\"=\"c"},                  // only the first separator counts
      {"\"say \"hi\"\"=\"x\"y\"", "say \"hi\"", "x\"y"},      // inner quotes need no escape
      {"#Key\"=\"Value!", "Key", "Value"},                    // first and last are skipped unseen
      {"\"Empty\"=\"", "Empty", ""},
      {"\"=\"Lead", "", "Lea"},
  };
  for (const Case& c : cases) {
    LoadCp1251(c.line);
    ASSERT_TRUE(DictionaryLoaded());
    EXPECT_EQ(Translate(c.source), c.translation) << c.line;
  }
}

TEST_F(DictionaryTest, EmptyLineAndLineWithoutSeparatorGiveEntriesForTheEmptyText) {
  LoadCp1251("\r\n\"Да\"=\"Yes\"");
  EXPECT_EQ(Translate(""), "");
  EXPECT_EQ(Translate("Да"), "Yes");
  // Without a separator the line minus its first two and its last character translates "".
  LoadCp1251("abHELLOz\r\n\r\n\"Да\"=\"Yes\"");
  EXPECT_EQ(Translate(""), "HELLO");
  EXPECT_EQ(Translate("Да"), "Yes");
}

TEST_F(DictionaryTest, LineEnds) {
  // CR LF and CR alone end a line; the last line needs no line end.
  Load("\"a\"=\"1\"\r\n\"b\"=\"2\"\r\"c\"=\"3\"");
  EXPECT_EQ(Translate("a"), "1");
  EXPECT_EQ(Translate("b"), "2");
  EXPECT_EQ(Translate("c"), "3");
  // A line feed alone ends a line too, so a file with LF line ends reads line by line; mixed
  // line ends each end their line.
  Load("\"a\"=\"1\"\n\"b\"=\"2\"\n");
  EXPECT_EQ(Translate("a"), "1");
  EXPECT_EQ(Translate("b"), "2");
  Load("\"a\"=\"1\"\n\"b\"=\"2\"\r\n\"c\"=\"3\"\r\"d\"=\"4\"");
  EXPECT_EQ(Translate("a"), "1");
  EXPECT_EQ(Translate("b"), "2");
  EXPECT_EQ(Translate("c"), "3");
  EXPECT_EQ(Translate("d"), "4");
  // An empty line between LF line ends is an entry for the empty text, found before a later one.
  Load("\"a\"=\"1\"\nabXz\n");
  EXPECT_EQ(Translate(""), "X");
  Load("\"a\"=\"1\"\n\nabXz\n");
  EXPECT_EQ(Translate(""), "");
}

TEST_F(DictionaryTest, FirstOfDuplicateEntriesWins) {
  LoadCp1251("\"Расчет\"=\"First\"\r\n\"Расчет\"=\"Second\"\r\n");
  EXPECT_EQ(Translate("Расчет"), "First");
}

TEST_F(DictionaryTest, LetterCaseIsIgnoredForLatinAndCyrillic) {
  struct Case { std::string source, text; bool matches; };
  const Case cases[] = {
      {"расчет", "Расчет", true},
      {"ПРОЕКТНЫЙ РАСЧЕТ", "проектный расчет", true},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", true},
      {"ґєіїўђѓљњќћџјѕ", "ҐЄІЇЎЂЃЉЊЌЋЏЈЅ", true},
      {"Cancel", "CANCEL", true},
      {"Расчёт", "Расчет", false},          // Ё and Е are different letters
      {"Расчет", "Расчет ", false},
      {"Расчет", "Расче", false},
  };
  for (const Case& c : cases) {
    LoadCp1251("\"" + c.source + "\"=\"hit\"");
    EXPECT_EQ(Translate(c.text) == "hit", c.matches) << c.source << " / " << c.text;
    Load("\xEF\xBB\xBF\"" + c.source + "\"=\"hit\"");   // the same in a UTF-8 file
    EXPECT_EQ(Translate(c.text) == "hit", c.matches) << c.source << " / " << c.text;
  }
}

TEST_F(DictionaryTest, LineBreaksAreLookedUpAndGivenAsDoubleBars) {
  for (bool withDictionary : {false, true}) {
    if (withDictionary) LoadCp1251("\"Строка||два\"=\"Line||two\"\r\n");
    EXPECT_EQ(Translate("a||b"), "a\r\nb");
    EXPECT_EQ(Translate("a|||b"), "a\r\n|b");
    EXPECT_EQ(Translate("a\rb\nc"), "a\rb\nc");        // a lone CR or LF passes unchanged
    EXPECT_EQ(Translate("Строка\r\nдва"), withDictionary ? "Line\r\ntwo" : "Строка\r\nдва");
  }
}

TEST_F(DictionaryTest, FilesThatAreNoDictionaryAreReadWithoutHarm) {
  LoadDictionary((Dir() / "missing.Dic").string());
  EXPECT_FALSE(DictionaryLoaded());
  EXPECT_EQ(Translate("Расчет"), "Расчет");

  LoadDictionary(Dir().string());                       // a folder: no entries, no hang
  EXPECT_EQ(Translate("Расчет"), "Расчет");

  Load("");
  EXPECT_TRUE(DictionaryLoaded());
  EXPECT_EQ(Translate("Расчет"), "Расчет");

  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  Load(binary + "\r\"k\0ey\"=\"v\0al\""s);
  EXPECT_EQ(Translate("k\0ey"s), "v\0al"s);
  EXPECT_EQ(Translate("Расчет"), "Расчет");

  const std::string huge(3'000'000, 'x');
  Load("\"big\"=\"" + huge + "\"");
  EXPECT_EQ(Translate("big"), huge);
  // Beyond the size limit of a whole-file read: not loaded.
  Load("\"big\"=\"" + std::string(9 << 20, 'x') + "\"");
  EXPECT_FALSE(DictionaryLoaded());
  EXPECT_EQ(Translate("big"), "big");

#ifdef _WIN32
  // Held open by a program that shares it with nobody: cannot be opened, so not loaded.
  const std::string path = LoadCp1251("\"Да\"=\"Yes\"");
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  LoadDictionary(path);
  EXPECT_FALSE(DictionaryLoaded());
  EXPECT_EQ(Translate("Да"), "Да");
  CloseHandle(lock);
#endif
}

// A dictionary saved as Unicode by an editor reads as the Windows-1251 one does.
TEST_F(DictionaryTest, UnicodeDictionariesReadLikeTheSingleByteOne) {
  const auto utf16 = [](std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
      const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
      bytes += bigEndian ? hi : lo;
      bytes += bigEndian ? lo : hi;
    }
    return bytes;
  };
  const std::u8string_view utf8 = u8"\"Расчет\"=\"Calculation\"\r\n\"Да\"=\"Ёлка\"\r\n";
  const std::string files[] = {
      utf16(u"\"Расчет\"=\"Calculation\"\r\n\"Да\"=\"Ёлка\"\r\n", false),
      utf16(u"\"Расчет\"=\"Calculation\"\r\n\"Да\"=\"Ёлка\"\r\n", true),
      "\xEF\xBB\xBF" + std::string(utf8.begin(), utf8.end()),
  };
  for (const std::string& bytes : files) {
    Load(bytes);
    EXPECT_EQ(Translate("Расчет"), "Calculation");
    EXPECT_EQ(Translate("да"), "Ёлка");
  }
}

// A Unicode dictionary may hold characters Windows-1251 has not: they are shown as they stand.
TEST_F(DictionaryTest, UnicodeTranslationsKeepEveryCharacter) {
  Load("\xEF\xBB\xBF\"трапецеидальный\"=\"trapezförmig\"\r\n\"полукруглый\"=\"Halbrund\"\r\n\"Да\"=\"Ja — 是\"\r\n");
  EXPECT_EQ(Translate("трапецеидальный"), "trapezförmig");
  EXPECT_EQ(Translate("ПОЛУКРУГЛЫЙ"), "Halbrund");
  EXPECT_EQ(Translate("Да"), "Ja — 是");
  // The same file without its mark is Windows-1251: every byte a character of that code page.
  Load("\"\xE4\xE0\"=\"Ja \x97\"\r\n");
  EXPECT_EQ(Translate("Да"), "Ja —");
}

TEST_F(DictionaryTest, FreeingLeavesEveryTextAsBuiltIn) {
  LoadCp1251("\"Да\"=\"Yes\"");
  FreeDictionary();
  EXPECT_FALSE(DictionaryLoaded());
  EXPECT_EQ(Translate("Да"), "Да");
  EXPECT_EQ(Translate("a||b"), "a\r\nb");
}

}  // namespace
