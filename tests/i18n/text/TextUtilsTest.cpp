#include <gtest/gtest.h>

#include "i18n/text/TextUtils.h"

namespace {

TEST(TextUtils, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a|||b", "||", "\n\r"), "a\n\r|b");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");   // inserted text is not scanned again
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("Abc abc", "abc", "x"), "Abc x");
}

TEST(TextUtils, CutCharacters) {
  EXPECT_EQ(DeleteChars("\na\nb\n", '\n'), "ab");
  EXPECT_EQ(TextBefore("key=value=x", '='), "key");
  EXPECT_EQ(TextBefore("no mark", '='), "no mark");
  EXPECT_EQ(TextBefore("=x", '='), "");
}

// Bytes, so that each case names its letters exactly: 0xC0/0xE0 А/а, 0xA8/0xB8 Ё/ё, 0xAF/0xBF Ї/ї,
// 0xA3/0xBC Ј/ј; '[' and '{', '@' and '`' lie 32 apart without being letters.
TEST(TextUtils, LetterCaseIgnored) {
  struct TCase {
    const char *a, *b;
    bool ascii, cp1251;
  } const cases[] = {
      {"Caption", "CAPTION", true, true},   {"FileName", "fILEnAME", true, true}, {"", "", true, true},
      {"Caption", "Captio", false, false},  {"ab", "ac", false, false},           {"[a]", "{A}", false, false},
      {"@", "`", false, false},             {"\xC0\xE0", "\xE0\xC0", false, true}, {"\xA8", "\xB8", false, true},
      {"\xAF\xA3", "\xBF\xBC", false, true}, {"\xC0", "A", false, false},        {"\xD7", "\xF7", false, true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.ascii) << c.a << " / " << c.b;
    EXPECT_EQ(SameTextCp1251(c.a, c.b), c.cp1251) << c.a << " / " << c.b;
  }
}

TEST(TextUtils, Cp1251RoundTrip) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Cp1251ToUtf8("Ошибка"), "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0");
  EXPECT_EQ(Cp1251ToUtf8("\xB9\x88\xA8"), "\xE2\x84\x96\xE2\x82\xAC\xD0\x81");   // numero sign, euro, Yo
  // Outside the code page, and malformed sequences: one question mark each.
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x89\xA4" "b\xC3" "c\xFF"), "a?b?c?");
  EXPECT_EQ(Cp1251ToWide("Ош\xB9 1"), L"\u041E\u0448\u2116 1");
  EXPECT_EQ(WideToCp1251(Cp1251ToWide(all)), all);
  EXPECT_EQ(WideToCp1251(L"\u2264x\u4E2D"), "?x?");
}

}  // namespace
