/*
 * Takes TProfileFile, a text of sections and key=value lines held in memory, through its whole
 * path. Bytes come in through FromText or Load, are looked up as strings, integers or whole
 * sections, are changed by WriteString, UpdateSection and AppendSection, and leave through Text or
 * SaveTo. Most tests run a table of cases, each on a file object of its own, so that no case
 * builds on the one before. Results are compared as whole texts or bytes, because line ends,
 * untouched lines and the encoding are part of what must hold. Tests that need the disk work in a
 * TTempFolder of their own.
 */
#include "host/files/ProfileFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnicodeBytes.h"

#include <gtest/gtest.h>

namespace {

// The fallback handed to the look-ups. No case holds it as a value, so getting it back means "not
// found", while an empty string means a key that is there with an empty value.
const std::string Default = "<default>";

// The text is written here in UTF-8 and turned into Windows-1251 before it is parsed; the section,
// the key and the expected value stay in UTF-8, as the callers of ReadString use them.
struct TReadCase {
  const char* what;
  std::string text;
  const char* section;
  const char* key;
  std::string expected;
};

// Blanks around a value go first, then one pair of equal quotes: "  ' a b '  " gives " a b " with
// its inner blanks, and ""a"" gives "a" with one pair left. Quotes that do not pair up are part of
// the value.
TEST(ProfileFile, ReadsValuesOfBadAndOddInput) {
  // Longer than the 2047 characters a value may give, so the look-up returns the first 2047 and
  // drops the other 953.
  const std::string longValue(3000, 'x');
  const TReadCase cases[] = {
      {"letter case of section and key", "[IniData]\r\nreP1=7.5\r\n", "INIDATA", "Rep1", "7.5"},
      {"Cyrillic letter case", "[Предмет]\r\nКлюч=1\r\n", "пРЕДМЕТ", "кЛЮЧ", "1"},
      {"letter case of Ё and of the Cyrillic letters outside А..я", "[Ёж]\r\nЇЎ=1\r\n", "ёЖ", "їў", "1"},
      {"blanks around names and value", "  [ IniData ]  \r\n\t reP1 \t=  7.5 \t\r\n", "IniData", "reP1", "7.5"},
      {"double quotes", "[S]\r\nk=\"a b\"\r\n", "S", "k", "a b"},
      {"single quotes, blanks inside kept", "[S]\r\nk=  ' a b '  \r\n", "S", "k", " a b "},
      {"only one pair of quotes", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "\"a\""},
      {"quotes that do not match", "[S]\r\nk=\"a'\r\n", "S", "k", "\"a'"},
      {"a lone quote", "[S]\r\nk=\"\r\n", "S", "k", "\""},
      {"empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
      {"value holding '='", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
      {"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
      {"value longer than 2047", "[S]\r\nk=" + longValue + "\r\n", "S", "k", longValue.substr(0, 2047)},
      {"'[' line without ']' is no section", "[Broken\r\nk=1\r\n", "Broken", "k", Default},
      {"entries after a broken header stay in the section before",
       "[S]\r\n[Broken\r\nk=1\r\n", "S", "k", "1"},
      {"line without '=' is no key", "[S]\r\njunk\r\n", "S", "junk", Default},
      {"line without '=' does not hide later keys", "[S]\r\njunk\r\nk=2\r\n", "S", "k", "2"},
      {"key before any section", "k=1\r\n[S]\r\n", "S", "k", Default},
      {"key of another section", "[A]\r\nk=1\r\n[S]\r\nm=2\r\n", "S", "k", Default},
      {"first of two equal keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
      {"CR-only line ends", "[S]\rk=1\rm=2", "S", "m", "2"},
      {"LF-only line ends", "[S]\nk=1\nm=2\n", "S", "m", "2"},
      {"no final line end", "[S]\r\nk=1", "S", "k", "1"},
      {"missing section", "[S]\r\nk=1\r\n", "T", "k", Default},
      {"missing key", "[S]\r\nk=1\r\n", "S", "m", Default},
      {"empty text", "", "S", "k", Default},
      {"comment line is no key", "[S]\r\n;k=1\r\n", "S", ";k", Default},
      {"indented comment line hides no later key", "[S]\r\n  ;k=1\r\nk=2\r\n", "S", "k", "2"},
      {"comment line is no section", "[S]\r\n;[T]\r\nk=1\r\n", "S", "k", "1"},
  };
  // Names are asked in UTF-8 against a Windows-1251 text, so the Cyrillic rows need both the
  // decoding and the letter-case folding to be right.
  for (const TReadCase& c : cases)
    EXPECT_EQ(TProfileFile::FromText(Utf8ToCp1251(c.text).Bytes).ReadString(c.section, c.key, Default), c.expected)
        << c.what;
}

// The whole value has to be a number: "12abc" and "1.5" give the default and not 12 or 1. The
// range is that of a signed 32-bit integer for hex as well, so 0x80000000 gives the default and
// does not wrap to a negative number.
TEST(ProfileFile, ReadsIntegersDecimalOrHexElseDefault) {
  // A row that expects -1 is a refused value, as -1 is the default passed below. The lowest
  // integer is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus
  // is applied.
  const struct {
    const char* value;
    std::int32_t expected;
  } cases[] = {
      {"18", 18},       {"  7 ", 7},      {"'5'", 5},       {"-5", -5},       {"+5", 5},
      {"0x1F", 31},     {"0X10", 16},     {"0x", -1},       {"0xG", -1},      {"abc", -1},
      {"12abc", -1},    {"1.5", -1},      {"", -1},         {"$10", -1},      {"2147483647", 2147483647},
      {"2147483648", -1}, {"-2147483648", -2147483647 - 1}, {"0x7FFFFFFF", 2147483647}, {"0x80000000", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TProfileFile::FromText(std::string("[S]\r\nk=") + c.value).ReadInteger("S", "k", -1), c.expected)
        << c.value;
  // A file object without any text answers with the caller's default too.
  EXPECT_EQ(TProfileFile().ReadInteger("S", "k", 42), 42);
}

// ReadSection gives the keys as they stand: S1 is listed twice, "note" is left out for want of
// '=', and S7 is missing because the second [S] is a later copy of [s], which ends at [Other].
TEST(ProfileFile, ListsKeysOfFirstSectionInFileOrder) {
  const auto file = TProfileFile::FromText("[s]\r\nS3=c\r\nnote\r\nS1=a\r\nX=b\r\nS1=d\r\n[Other]\r\nS9=z\r\n[S]\r\nS7=y\r\n");
  EXPECT_EQ(file.ReadSection("S"), (std::vector<std::string>{"S3", "S1", "X", "S1"}));
  EXPECT_TRUE(file.ReadSection("Missing").empty());
  EXPECT_EQ(TProfileFile::FromText("[S]\r\n;S1=x\r\nS2=y\r\n").ReadSection("S"), (std::vector<std::string>{"S2"}));
  // With each key the value a look-up of that key gives: a repeated key gives its first value.
  using TValues = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(file.ReadSectionValues("S"), (TValues{{"S3", "c"}, {"S1", "a"}, {"X", "b"}, {"S1", "a"}}));
  EXPECT_TRUE(file.ReadSectionValues("Missing").empty());
}


// Files other tools saved as Unicode read as the Windows profile functions read them, and are
// saved back in their own encoding with their byte-order mark.
TEST(ProfileFile, UnicodeFilesReadAndSavedBackAsUnicode) {
  // Each row adds the same entry to the same text, so the rows differ in nothing but encoding and
  // mark.
  const struct {
    const char* what;
    std::string before, after;   // the file's bytes; after: once k2=ок is written into [Ш]
  } cases[] = {
      {"UTF-16 little-endian", "\xFF\xFE" + Utf16Bytes(u"[Ш]\r\nk=Привод\r\n", false),
       "\xFF\xFE" + Utf16Bytes(u"[Ш]\r\nk=Привод\r\nk2=ок\r\n", false)},
      {"UTF-16 big-endian", "\xFE\xFF" + Utf16Bytes(u"[Ш]\r\nk=Привод\r\n", true),
       "\xFE\xFF" + Utf16Bytes(u"[Ш]\r\nk=Привод\r\nk2=ок\r\n", true)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf8Bytes(u8"[Ш]\r\nk=Привод\r\n"),
       "\xEF\xBB\xBF" + Utf8Bytes(u8"[Ш]\r\nk=Привод\r\nk2=ок\r\n")},
      {"Windows-1251", Utf8ToCp1251("[Ш]\r\nk=Привод\r\n").Bytes, Utf8ToCp1251("[Ш]\r\nk=Привод\r\nk2=ок\r\n").Bytes},
  };
  TTempFolder folder;
  // One name serves every row: PutFile replaces what the row before has saved.
  const std::string name = folder.File("u.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(name, c.before);
    auto file = TProfileFile::Load(name);
    // Asked with the other letter case and answered in UTF-8, whatever encoding the file has.
    EXPECT_EQ(file.ReadString("ш", "K", Default), "Привод");
    file.WriteString("Ш", "k2", "ок");
    file.SaveTo(name);
    // Comparing all bytes shows that the mark is written once and that the new entry has the
    // file's own encoding and byte order.
    EXPECT_EQ(FileBytes(name), c.after);
  }
  // A character beyond Windows-1251 (a pair of UTF-16 units among them) reads as itself.
  PutFile(name, "\xFF\xFE" + Utf16Bytes(u"[S]\r\nk=a\U0001F600b\u4E2D\r\n", false));
  // The literal is split before "b" because a hex escape takes in every hex digit that follows:
  // "\x80b" would be one escape and not a byte and a letter.
  EXPECT_EQ(TProfileFile::Load(name).ReadString("S", "k", Default), "a\xF0\x9F\x98\x80" "b\xE4\xB8\xAD");
  // Every pair alike, from the first (U+10000) to the last (U+10FFFF) of the planes beyond, in both
  // byte orders; and saved, each pair comes back as its own two units.
  const std::u16string pairs = u"[S]\r\nk=a\U00010000b\U00020000c\U0010FFFFd\U0001D11Ee\r\n";
  // U+10000 is the units D800 DC00 and the UTF-8 bytes F0 90 80 80; U+10FFFF is DBFF DFFF and F4
  // 8F BF BF. These are the two ends where a slip in the surrogate arithmetic would show.
  for (const bool bigEndian : {false, true}) {
    const std::string bytes = (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Bytes(pairs, bigEndian);
    PutFile(name, bytes);
    TProfileFile file = TProfileFile::Load(name);
    EXPECT_EQ(file.ReadString("S", "k", Default),
              "a\xF0\x90\x80\x80" "b\xF0\xA0\x80\x80" "c\xF4\x8F\xBF\xBF" "d\xF0\x9D\x84\x9E" "e") << bigEndian;
    // Saved without a change, so the file has to come back byte for byte.
    file.SaveTo(name);
    EXPECT_EQ(FileBytes(name), bytes) << bigEndian;
  }
}

TEST(ProfileFile, WritesInPlaceAtSectionEndOrFileEnd) {
  // The blank line before [B] matters: a new key of [A] has to land after m=2 and before that
  // blank line, not right above the next header.
  const std::string start = "; note\r\n[A]\r\nKey=1\r\nm=2\r\n\r\n[B]\r\nk=3\r\n";
  const struct {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
  } cases[] = {
      {"existing key replaced in place, its spelling kept", "a", "KEY", "9",
       "; note\r\n[A]\r\nKey=9\r\nm=2\r\n\r\n[B]\r\nk=3\r\n"},
      {"new key after the last entry of its section", "A", "n", "5",
       "; note\r\n[A]\r\nKey=1\r\nm=2\r\nn=5\r\n\r\n[B]\r\nk=3\r\n"},
      {"new key in the last section", "B", "n", "5", start + "n=5\r\n"},
      {"new section at the end of the file", "C", "x", "", start + "[C]\r\nx=\r\n"},
  };
  for (const auto& c : cases) {
    // A fresh object for each row, since WriteString changes the lines it holds.
    auto file = TProfileFile::FromText(start);
    file.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(file.Text(), c.expected) << c.what;
  }
}

// The entries written into the first section of the name; the other lines stand where they stood.
TEST(ProfileFile, UpdateSectionTouchesOnlyItsKeys) {
  // Neither key starts with "x", so no entry to be written is also stale by the rule below.
  const std::vector<std::pair<std::string, std::string>> entries = {{"k", "new"}, {"add", "1"}};
  // Decides which keys are stale: those it returns true for are removed from every section of the
  // name.
  const auto startsWithX = [](const std::string& key) { return key.starts_with("x"); };
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"a key in its own spelling, a new one after the last entry, blank and comment lines kept",
       "[A]\r\nother=1\r\nK = old\r\n\r\n; before B\r\n[B]\r\nk=b\r\n",
       "[A]\r\nother=1\r\nK=new\r\nadd=1\r\n\r\n; before B\r\n[B]\r\nk=b\r\n"},
      {"stale keys go, a repeated key of the entries goes, others stay",
       "[a]\r\nx1=1\r\nk=1\r\ny=2\r\nx2=3\r\nk=2\r\n",
       "[a]\r\nk=new\r\ny=2\r\nadd=1\r\n"},
      {"the first section of the name takes the entries, a later one loses them and its stale keys",
       "[A]\r\nq=1\r\n[B]\r\n[a]\r\nk=2\r\nx3=3\r\nown=4\r\n[A]\r\nadd=5\r\n",
       "[A]\r\nq=1\r\nk=new\r\nadd=1\r\n[B]\r\n[a]\r\nown=4\r\n"},
      {"a section that is not there goes to the end", "[B]\r\nk=1", "[B]\r\nk=1\r\n[A]\r\nk=new\r\nadd=1\r\n"},
  };
  // In the row with three sections of the name, the first keeps q=1 and takes both entries. The
  // second loses k=2 and x3=3 but keeps own=4. The third held nothing but add=5, so its header
  // goes with it.
  for (const auto& c : cases) {
    auto file = TProfileFile::FromText(c.before);
    file.UpdateSection("A", entries, startsWithX);
    EXPECT_EQ(file.Text(), c.after) << c.what;
  }
  // A section left without a line goes; one that keeps a line of another keeps its header.
  auto emptied = TProfileFile::FromText("[A]\r\nx1=1\r\n[B]\r\nb=1\r\n");
  // With no entries to write, only the removal of stale keys is at work.
  emptied.UpdateSection("A", {}, startsWithX);
  EXPECT_EQ(emptied.Text(), "[B]\r\nb=1\r\n");
  auto kept = TProfileFile::FromText("[A]\r\nx1=1\r\n; note\r\n");
  kept.UpdateSection("A", {}, startsWithX);
  EXPECT_EQ(kept.Text(), "[A]\r\n; note\r\n");
}

// The look-ups parse the lines once; after each change they see the lines as they then stand.
TEST(ProfileFile, LookUpsAfterChangesSeeTheNewLines) {
  // [s] and [S] are one name to the look-ups, so the second is the later copy, and its k=2 and m=3
  // must stay out of sight.
  auto file = TProfileFile::FromText("[A]\r\nk=1\r\n[B]\r\nx=1\r\n[s]\r\nk=1\r\n[T]\r\n[S]\r\nk=2\r\nm=3\r\n");
  EXPECT_EQ(file.ReadString("A", "k", Default), "1");
  EXPECT_EQ(file.ReadString("S", "k", Default), "1");       // the first section of the name
  EXPECT_EQ(file.ReadString("S", "m", Default), Default);   // a later copy is never looked into
  file.WriteString("A", "k", "5");                          // in place: as many lines as before
  EXPECT_EQ(file.ReadString("a", "K", Default), "5");
  file.WriteString("A", "n", "6");                          // a line inserted before the others
  EXPECT_EQ(file.ReadString("A", "n", Default), "6");
  EXPECT_EQ(file.ReadString("B", "x", Default), "1");
  EXPECT_EQ(file.ReadString("S", "k", Default), "1");
  // The key m stands only in the later copy, yet it is added to the first section. An overwritten
  // m=3 there would leave the next look-up with the default.
  file.WriteString("S", "m", "8");
  EXPECT_EQ(file.ReadString("S", "m", Default), "8");
  EXPECT_EQ(file.ReadSectionValues("S"), (std::vector<std::pair<std::string, std::string>>{{"k", "1"}, {"m", "8"}}));
  file.AppendSection("C", {{"q", "7"}});
  EXPECT_EQ(file.ReadString("C", "q", Default), "7");
  EXPECT_EQ(file.ReadSection("C"), std::vector<std::string>{"q"});
  // A section updated: the look-ups see its new lines, and a later copy's that lost the key.
  file.UpdateSection("S", {{"k", "9"}}, nullptr);
  // A null predicate makes no key stale, so m=8 outlives the update although the entries do not
  // name it.
  EXPECT_EQ(file.ReadString("S", "k", Default), "9");
  EXPECT_EQ(file.ReadString("S", "m", Default), "8");
}

// Loading a name that is not there is no error but gives an empty file; the file comes into being
// at SaveTo, in Windows-1251.
TEST(ProfileFile, MissingFileReadsEmptyAndSavingCreatesIt) {
  TTempFolder folder;
  const std::string name = folder.File("new.ini");
  auto file = TProfileFile::Load(name);
  EXPECT_EQ(file.ReadString("S", "k", Default), Default);
  file.WriteString("S", "k", "значение");
  file.SaveTo(name);
  EXPECT_EQ(Cp1251FileText(name), "[S]\r\nk=значение\r\n");
}

// Lines the library does not write keep their own line ends, a last line without one included;
// a line it writes ends in CR LF.
TEST(ProfileFile, LinesKeepTheirOwnEndsAndWrittenLinesEndInCrLf) {
  TTempFolder folder;
  const std::string name = folder.File("cr.ini");
  // Four lines: "[S]" and "k=1" each ending in CR, an empty line ending in CR, and "m=2" with no
  // end at all.
  PutFile(name, "[S]\rk=1\r\rm=2");
  auto file = TProfileFile::Load(name);
  file.SaveTo(name);
  EXPECT_EQ(FileBytes(name), "[S]\rk=1\r\rm=2");
  file.WriteString("S", "k", "3");
  file.SaveTo(name);
  // Only the line of k changes its end. The CR after its CR LF is the empty line, which must not
  // be merged with it or lost.
  EXPECT_EQ(FileBytes(name), "[S]\rk=3\r\n\rm=2");
  file.WriteString("T", "x", "1");
  // The unended "m=2" gets a CR LF first; without it the new header would run on in the same line.
  EXPECT_EQ(file.Text(), "[S]\rk=3\r\n\rm=2\r\n[T]\r\nx=1\r\n");
  auto lf = TProfileFile::FromText("[S]\nk=1\n");
  lf.WriteString("S", "n", "2");
  EXPECT_EQ(lf.Text(), "[S]\nk=1\nn=2\r\n");
}

// The targets are a file in a folder that does not exist, a path that is itself a folder, and an
// empty name, for which the message ends right after "to ".
TEST(ProfileFile, UnwritableTargetsThrowNamingThePath) {
  TTempFolder folder;
  const std::string missingFolder = folder.File("no such folder") + "/x.ini";
  const std::string aFolder = folder.Dir().string();
  for (const std::string& name : {missingFolder, aFolder, std::string()}) {
    try {
      TProfileFile::FromText("[S]\r\nk=1\r\n").SaveTo(name);
      // ADD_FAILURE records the miss and goes on, so the remaining names are still tried.
      ADD_FAILURE() << "no error for " << name;
    } catch (const TProfileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + name);
    }
  }
}

TEST(ProfileFile, ReadOnlyFileAndFolderAreNotWritten) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const std::string file = folder.File("ro.ini");
  PutFile(file, "[S]\r\nk=1\r\n");
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Some users, root for one, write such files all the same. The skip leaves the test here, so the
  // locked folder below is not tried either.
  if (IgnoresReadOnly(file)) GTEST_SKIP() << "this user writes read-only files anyway";
  EXPECT_THROW(TProfileFile::FromText("[S]\r\nk=2\r\n").SaveTo(file), TProfileWriteError);
  // The refused save must leave the old content whole, not cut short or emptied.
  EXPECT_EQ(FileBytes(file), "[S]\r\nk=1\r\n");

  const fs::path lockedDir = folder.Dir() / "locked";
  fs::create_directory(lockedDir);
  // Reading and entering stay allowed; only the right to create an entry in the folder is taken
  // away.
  fs::permissions(lockedDir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(TProfileFile::FromText("[S]\r\nk=2\r\n").SaveTo((lockedDir / "new.ini").string()), TProfileWriteError);
}

}  // namespace
