// --lang: read anywhere on the command line, for every command; in English the tables, units and the
// library's messages hold no Russian letter, while JSON and CSV give the same bytes in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CalcState.h"
#include "i18n/text/Dictionary.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "tools/toothedbelt/CliText.h"

namespace {

using TKind = TCliParse::TKind;
using tool_run::RunTool;

const std::vector<std::string> Drive = {"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& extra) {
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// A Cyrillic letter in UTF-8 starts with the byte D0 or D1 (U+0400 … U+047F).
bool HasCyrillic(const std::string& utf8) {
  for (char ch : utf8)
    if (static_cast<unsigned char>(ch) == 0xD0 || static_cast<unsigned char>(ch) == 0xD1) return true;
  return false;
}

TEST(CliLanguage, ReadAnywhereForEveryCommand) {
  const struct {
    std::vector<std::string> args;
    TKind kind;
    TCliLanguage language;
    std::string error;
  } cases[] = {
      {Drive, TKind::Run, TCliLanguage::Russian, ""},
      {With(Drive, {"--lang", "en"}), TKind::Run, TCliLanguage::English, ""},
      {With({"calc", "--lang=en"}, {"--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20"}), TKind::Run,
       TCliLanguage::English, ""},
      {With(Drive, {"--lang", "ru"}), TKind::Run, TCliLanguage::Russian, ""},
      {{"--lang", "en", "tables", "check"}, TKind::Run, TCliLanguage::English, ""},
      {{"explore", "--power", "1", "--speed", "1000", "--ratio", "2", "--lang", "en"}, TKind::Run, TCliLanguage::English, ""},
      {With(Drive, {"--lang", "de"}), TKind::Error, TCliLanguage::Russian, "bad value 'de' for --lang"},
      {With(Drive, {"--lang"}), TKind::Error, TCliLanguage::Russian, "option --lang needs a value"},
      {With(Drive, {"--lang", "en", "--lang=ru"}), TKind::Error, TCliLanguage::Russian, "option --lang given twice"},
      {With(Drive, {"--lang", "xx", "--help"}), TKind::Help, TCliLanguage::Russian, ""},
  };
  for (const auto& c : cases) {
    const TCliParse p = ParseCliArgs(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(p.Kind, c.kind) << line << p.Error;
    EXPECT_EQ(p.Error, c.error) << line;
    if (p.Kind == TKind::Run) {
      EXPECT_EQ(p.Options.Language, c.language) << line;
    }
  }
  // What the command itself reads is not changed by the option taken out before it.
  const TCliParse p = ParseCliArgs({"calc", "--power", "5.5", "--lang", "en", "--speed", "1450", "--ratio", "2", "--z1", "20"});
  ASSERT_EQ(p.Kind, TKind::Run) << p.Error;
  EXPECT_EQ(p.Options.Power, 5.5);
  EXPECT_EQ(p.Options.Speed, 1450);
}

class CliEnglish : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeDictionary();
    strBeltTypeNames = Names;
  }
  const decltype(strBeltTypeNames) Names = strBeltTypeNames;
};

TEST_F(CliEnglish, TablesAndMessagesAreEnglishAndTheKeysStay) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string inOut, inErr;   // worked out from the drive: module 5 only; the power table ends at 30 kW
  } cases[] = {
      {Drive, 0, "Admissible modules: 5 mm", ""},
      {{"calc", "--power", "500", "--speed", "1450", "--ratio", "2", "--z1", "20"}, 3, "",
       "The power must lie in the range 0.1 ~ 30 kW."},
      {{"calc", "--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20", "--profile", "2"}, 3, "",
       "semicircular tooth profile"},
      {{"explore", "--power", "0.75", "--speed", "6000", "--ratio", "1"}, 0, "The most compact drives", ""},
  };
  for (const auto& c : cases) {
    const auto russian = RunTool(c.args);
    const auto russianJson = RunTool(With(c.args, {"--format", "json"}));
    const auto russianCsv = RunTool(With(c.args, {"--format", "csv"}));
    UseEnglishTexts();
    const auto english = RunTool(c.args);
    EXPECT_EQ(english.code, c.code) << c.args[2];
    EXPECT_TRUE(HasCyrillic(russian.out + russian.err)) << "the Russian run is no longer Russian";
    EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
    EXPECT_FALSE(HasCyrillic(english.err)) << english.err;
    EXPECT_NE(english.out.find(c.inOut), std::string::npos) << english.out;
    EXPECT_NE(english.err.find(c.inErr), std::string::npos) << english.err;
    // JSON and CSV have no words of their own: the same bytes in both languages where they hold no
    // message (explore's REASON is the library's message, in the language of the run).
    if (c.args[0] == "calc") {
      EXPECT_EQ(RunTool(With(c.args, {"--format", "json"})).out, russianJson.out);
      EXPECT_EQ(RunTool(With(c.args, {"--format", "csv"})).out, russianCsv.out);
    }
    TearDown();
  }
}

}  // namespace
