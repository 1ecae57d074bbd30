#include <gtest/gtest.h>

#include "i18n/text/Cp1251.h"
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

// Each pair names its letters: А/а and Ё/ё (two bytes each), Ї/ї and Ј/ј outside the main block,
// Ä/ä and Ø/ø of Latin-1, Ł/ł of Latin Extended-A (capital at an odd code point), Ω/ω; '[' and
// '{', '@' and '`', × and ÷ lie 32 apart without being letters; ß has no capital here.
TEST(TextUtils, LetterCaseIgnored) {
  struct TCase {
    const char *a, *b;
    bool ascii, utf8;
  } const cases[] = {
      {"Caption", "CAPTION", true, true},   {"FileName", "fILEnAME", true, true}, {"", "", true, true},
      {"Caption", "Captio", false, false},  {"ab", "ac", false, false},           {"[a]", "{A}", false, false},
      {"@", "`", false, false},             {"Аа", "аА", false, true},            {"Ё", "ё", false, true},
      {"ЇЈ", "їј", false, true},            {"А", "A", false, false},             {"×", "÷", false, false},
      {"ÄÖÜ", "äöü", false, true},          {"Ø Ł", "ø ł", false, true},          {"Ω", "ω", false, true},
      {"ß", "SS", false, false},            {"Straße", "STRAßE", true, true},    {"Я", "я\x80", false, false},
      {"\xD0", "\xF0", false, false},       {"\xFF", "\xFF", true, true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.ascii) << c.a << " / " << c.b;
    EXPECT_EQ(SameTextUtf8(c.a, c.b), c.utf8) << c.a << " / " << c.b;
    if (c.utf8) {
      EXPECT_EQ(FoldUtf8(c.a), FoldUtf8(c.b)) << c.a << " / " << c.b;
    }
  }
}

TEST(TextUtils, Cp1251RoundTrip) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)).Bytes, all);
  EXPECT_EQ(Utf8ToCp1251("Ошибка").Bytes, "\xCE\xF8\xE8\xE1\xEA\xE0");
  EXPECT_EQ(Cp1251ToUtf8(std::string_view("\xB9\x88\xA8")), "№€Ё");
  // Outside the code page, and malformed sequences: one question mark each.
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x89\xA4" "b\xC3" "c\xFF").Bytes, "a?b?c?");
  EXPECT_TRUE(FitsCp1251("Ошибка № 1 — «x»"));
  EXPECT_FALSE(FitsCp1251("Größe"));
  EXPECT_FALSE(FitsCp1251("\xFF"));
}

// UTF-16 on both sides of the Win32 calls: characters beyond the BMP as surrogate pairs where
// wchar_t has 16 bits, an unpaired surrogate (a file name may hold one) kept through both ways.
TEST(TextUtils, WideRoundTrip) {
  EXPECT_EQ(Utf8ToWide("Ош№ 1"), L"\u041E\u0448\u2116 1");
  EXPECT_EQ(WideToUtf8(L"\u041E\u0448\u2116 1"), "Ош№ 1");
  const std::string beyond = "a\xF0\x9D\x84\x9E" "b";   // U+1D11E
  EXPECT_EQ(WideToUtf8(Utf8ToWide(beyond)), beyond);
  if constexpr (sizeof(wchar_t) == 2) {
    EXPECT_EQ(Utf8ToWide(beyond), std::wstring(L"a\xD834\xDD1E" L"b"));
    const std::wstring lone = {L'x', wchar_t(0xD800), L'y'};
    EXPECT_EQ(Utf8ToWide(WideToUtf8(lone)), lone);
  }
  EXPECT_EQ(Utf8ToWide("\xC3"), std::wstring(1, wchar_t(0xFFFD)));
}

TEST(TextUtils, CharactersNotBytes) {
  EXPECT_EQ(Utf8Length("Größe"), 5u);
  EXPECT_EQ(Utf8Prefix("Größe", 3), "Grö");
  EXPECT_EQ(Utf8Prefix("Ab", 5), "Ab");
  EXPECT_EQ(Utf8Prefix("Жx", 1), "Ж");
}

}  // namespace
