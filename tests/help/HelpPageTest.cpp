// The help page as installed beside the library: every anchor the windows' F1 can ask for is
// there, and so is the fixed wording of every message the library can show. The messages of the
// calculation object are produced by the object itself, so a changed wording fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Dbf.h"
#include "engine/ErrorMessage.h"
#include "engine/IsoBelt.h"
#include "engine/TableRules.h"
#include "engine/clsToothedBelt.h"
#include "dialogs/ProfileMessage.h"
#include "host/files/DriveDrawingFile.h"
#include "host/files/ProfileFile.h"
#include "host/texts/HelpTopics.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"
#include "tests/support/TableFolder.h"
#include "tests/support/TempFolder.h"
#include "tools/dbf/CsvTable.h"

namespace {

const std::filesystem::path BuildDir = std::filesystem::current_path();

// Each edition's page, and the dictionary its texts come from (none: the built-in Russian ones).
struct TEdition {
  const char* Page;
  const char* Dictionary;
};
const TEdition Editions[] = {{"Torvs.html", nullptr}, {"editions/en/Torvs.html", "editions/en/KeltPlus.Dic"}};
const char* EditionPage = Editions[0].Page;

std::string PageSource() {
  std::ifstream in(BuildDir / EditionPage, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string CollapseBlanks(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (IsBlank(ch)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  return out;
}

// The page as a reader sees it, in Windows-1251: no tags, entities resolved, blanks collapsed.
std::string PageText() {
  const std::string source = PageSource();
  std::string text;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '<') {
      i = source.find('>', i);
      if (i == std::string::npos) break;
      continue;
    }
    text += source[i];
  }
  for (const auto& [entity, ch] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&amp;", "&"}})
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), ch);
  return CollapseBlanks(text);
}

bool IsLetter(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;   // a letter's UTF-8 bytes
}

// The fixed parts of a message: what remains between the values put into it (numbers and the
// given texts) and its line breaks, trimmed of blanks and dashes, each with a letter in it.
std::vector<std::string> FixedParts(std::string message, const std::vector<std::string>& values) {
  constexpr char Cut = '\x01';
  for (const std::string& v : values)
    for (std::size_t at; !v.empty() && (at = message.find(v)) != std::string::npos;) message.replace(at, v.size(), 1, Cut);
  std::string cut;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char ch = message[i];
    const bool digit = ch >= '0' && ch <= '9';
    const bool numberSeparator = (ch == '.' || ch == ',') && !cut.empty() && cut.back() == Cut &&
                                 i + 1 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9';
    if (digit || numberSeparator || ch == '\n' || ch == '\r') {
      if (cut.empty() || cut.back() != Cut) cut += Cut;
    } else {
      cut += ch;
    }
  }
  std::vector<std::string> parts;
  std::stringstream pieces(cut);
  for (std::string piece; std::getline(pieces, piece, Cut);) {
    const auto first = piece.find_first_not_of(" -");
    const auto last = piece.find_last_not_of(" -");
    if (first == std::string::npos) continue;
    piece = CollapseBlanks(piece.substr(first, last - first + 1));
    bool letters = false;
    for (char ch : piece) letters = letters || IsLetter(ch);
    if (letters) parts.push_back(piece);
  }
  return parts;
}

class HelpPageTest : public ::testing::TestWithParam<TEdition> {
 protected:
  void SetUp() override {
    EditionPage = GetParam().Page;
    if (GetParam().Dictionary) LoadDictionary((BuildDir / GetParam().Dictionary).string());
  }
  void TearDown() override { FreeDictionary(); }

  // Every message the calculation object shows for the given input after loading its drive row.
  std::vector<std::string> RangeMessages(TBeltInput in) {
    belt.SetInputData(in);
    belt.LoadDriveParams();
    belt.CheckInputRanges();
    return std::exchange(messages, {});
  }

  std::vector<std::string> messages;
  TToothedBelt belt{[this](TOwnerWindow, const std::string& text) { messages.push_back(text); }};
  const std::string tables = (BuildDir / "").string();
};

TEST_P(HelpPageTest, EveryAnchorTheWindowsAskForIsInThePage) {
  const std::string page = PageSource();
  ASSERT_FALSE(page.empty()) << "no Torvs.html beside the library";
  ASSERT_EQ(HelpTopicAnchors().size(), 3u);
  for (const auto& [topic, anchor] : HelpTopicAnchors())
    EXPECT_NE(page.find("id=\"" + anchor + "\""), std::string::npos) << topic << " " << anchor;
  // Each link inside the page leads to an anchor of it.
  for (std::size_t at = page.find("href=\"#"); at != std::string::npos; at = page.find("href=\"#", at + 1)) {
    const std::size_t from = at + 7;
    const std::string anchor = page.substr(from, page.find('"', from) - from);
    EXPECT_NE(page.find("id=\"" + anchor + "\""), std::string::npos) << "link to #" << anchor;
  }
}

TEST_P(HelpPageTest, TheFixedWordingOfEveryMessageIsInThePage) {
  const std::string page = PageText();
  struct TMessage {
    std::string text;
    std::vector<std::string> values;   // put into the text by the library
  };
  std::vector<TMessage> shown;

  // The missing tables, named with their folder.
  const TTempFolder empty;
  const std::string emptyDir = (empty.Dir() / "").string();
  belt.CheckTableFiles(emptyDir);
  ASSERT_EQ(messages.size(), 1u);
  shown.push_back({std::exchange(messages, {}).front(), {emptyDir, "torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf",
                                                         "torv_b25.dbf", "torv_b26.dbf"}});

  // Each range violation, from the standard tables of the build.
  const TBeltInput good{0, tables, 1, 2, 1000, 2, 2, 20, 0, 0, 1};
  auto with = [&](auto change) {
    TBeltInput in = good;
    change(in);
    return in;
  };
  const TBeltInput violations[] = {
      with([](TBeltInput& in) { in.Power = 1000; }),
      with([](TBeltInput& in) { in.Speed = 100000; }),
      with([](TBeltInput& in) { in.Ratio = 50; }),
      with([](TBeltInput& in) { in.Z1 = 1; }),
      with([](TBeltInput& in) { in.Kd = 0; }),
  };
  for (const TBeltInput& in : violations) {
    const auto texts = RangeMessages(in);
    ASSERT_EQ(texts.size(), 1u);
    shown.push_back({texts.front(), {}});
  }
  EXPECT_TRUE(RangeMessages(good).empty());

  // File errors, with the path put in.
  const std::string path = "C:\\Calc\\drive.toothedbelt_dat";
  shown.push_back({TProfileWriteError(path).what(), {path}});
  shown.push_back({WholeFileTooLargeToWrite(path), {path}});
  shown.push_back({WholeFileReadError(TWholeFileRead::Unreadable, path), {path}});
  const std::string oldCopy = "C:\\Calc\\~tb1234.tmp", newCopy = "C:\\Calc\\~tb5678.tmp";
  shown.push_back({WholeFileWriteError(path, {TWholeFileWrite::OldKept, {}, {}}), {path}});
  shown.push_back({WholeFileWriteError(path, {TWholeFileWrite::CopiesBeside, oldCopy, newCopy}), {path, oldCopy, newCopy}});
  shown.push_back({WholeFileWriteError(path, {TWholeFileWrite::CopiesBeside, "", newCopy}), {path, newCopy}});
  shown.push_back({WholeFileWriteError(path, {TWholeFileWrite::CopiesBeside, oldCopy, ""}), {path, oldCopy}});
  shown.push_back({WholeFileWriteError(path, {TWholeFileWrite::Damaged}), {path}});
  // The drive's 3D model of values that make no drive in mesh.
  try {
    DriveModelStep(TDriveSpec{});
    ADD_FAILURE() << "a model of nothing";
  } catch (const TDriveModelError& e) {
    shown.push_back({e.what(), {}});
  }
  // The project form's word on a profile the tables hold no belt of.
  shown.push_back({ProfileNotInTablesMessage(), {}});
  // Table errors as the reader and the look-ups raise them, over spoiled copies of a small table.
  {
    const TTableFolder tables;
    const std::vector<TDbfFieldDef> fields = {{"A", 'N', 5, 1}, {"B", 'N', 5, 1}};
    const std::string good = BuildDbf(fields, {{{"+-6", "1"}}});
    const auto errorOf = [&](const std::string& bytes, const char* field) {
      tables.WriteBytes("t.dbf", bytes);
      TDbf t;
      t.SetTableName(tables.File("t.dbf"));
      try {
        t.Open();
        t.FieldByName(field).AsFloat();
      } catch (const TDbfError& e) {
        return std::string(e.what());
      }
      ADD_FAILURE() << "no table error";
      return std::string();
    };
    std::string twice = good, shortHeader = good, countedShort = BuildDbf(fields, {{{"1", "1"}}, {{"2", "2"}}});
    twice[64] = 'A';
    shortHeader[8] = 65;
    countedShort[4] = 1;
    for (const auto& [text, values] :
         {std::pair{errorOf(good, "A"), std::vector<std::string>{tables.File("t.dbf"), "A", "+-6"}},
          {errorOf(good, "C"), {tables.File("t.dbf"), "C"}},
          {errorOf(twice, "A"), {tables.File("t.dbf"), "A"}},
          {errorOf(shortHeader, "A"), {tables.File("t.dbf")}},
          {errorOf(countedShort, "A"), {tables.File("t.dbf"), "1", "2"}}})
      shown.push_back({text, values});
    // A blank cell, as the check of the tables names it.
    tables.WriteBytes("torv_b26.dbf", BuildDbf({{"B", 'N', 10, 4}}, {{{"5"}}, {{""}}}));
    const TTableCopy blank = TTableCopy::Read(tables.Dir(), SchemaOf(TStandardTable::Width));
    ASSERT_EQ(blank.Faults().size(), 1u);
    shown.push_back({blank.Faults()[0].Message(tables.Dir()), {tables.File("torv_b26.dbf"), "2", "B"}});
    tables.WriteTable("torv_b24.dbf", {"M", "N1", "Z1", "Z1MIN", "Z2MAX", "F01", "F02", "UMAX", "Q", "LAMBDA"}, {});
    TBeltInput in{0, tables.Dir(), 1, 2, 1000, 2, 2, 20, 0, 0, 1};
    belt.SetInputData(in);
    try {
      belt.LoadDriveParams();
      ADD_FAILURE() << "an empty table was taken";
    } catch (const TDbfError& e) {
      shown.push_back({e.what(), {tables.File("torv_b24.dbf")}});
    }
  }
  TDbf table;
  table.SetTableName(emptyDir + "torv_b21.dbf");
  try {
    table.Open();
    ADD_FAILURE() << "a missing table opened";
  } catch (const TDbfError& e) {
    shown.push_back({e.what(), {emptyDir + "torv_b21.dbf"}});
  }
  // A file too large to be one of ours, as a table and as any other file.
  const TTempFolder folder;
  const std::string large = folder.File("torv_b23.dbf");
  PutFile(large, "x");
  std::filesystem::resize_file(large, MaxWholeFileSize + 1);
  table.SetTableName(large);
  try {
    table.Open();
    ADD_FAILURE() << "a table larger than the limit opened";
  } catch (const TDbfError& e) {
    shown.push_back({e.what(), {large}});
  }
  shown.push_back({WholeFileReadError(TWholeFileRead::TooLarge, path), {path}});
  // Why a table holds no belt: the semicircular profile from the engine, the others with their figures.
  TBeltInput semicircular = good;
  semicircular.Profile = 2;
  belt.SetInputData(semicircular);
  belt.SelectBeltTeeth();
  EXPECT_FALSE(belt.CheckBeltsFound());
  ASSERT_EQ(messages.size(), 1u);
  shown.push_back({std::exchange(messages, {}).front(), {}});
  // Worded as the object words them, each sentence looked up in the edition's dictionary.
  const std::string LB = "\n\r", tail = LB + Translate("Дальнейший расчёт зубчато-ременной передачи невозможен.");
  shown.push_back({Translate("Между расчётным числом зубьев ремня (%1) и наибольшим числом зубьев ремня модуля %2 мм (%3) нет "
                             "стандартного числа зубьев ремня.",
                             {"125.748", "2", "100"}) +
                       LB + Translate("Уменьшите число зубьев малого шкива или передаточное число, или выберите другой модуль.") +
                       tail,
                   {"125.748", "2", "100"}});
  shown.push_back({Translate("При скорости ремня %1 м/с центробежная составляющая натяжения ремня (%2 Н/мм) не меньше "
                             "допускаемого натяжения [F] = %3 Н/мм: полезного натяжения не остаётся.",
                             {"4.189", "175.46", "1"}) +
                       LB +
                       Translate("Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой модуль.") +
                       tail,
                   {"4.189", "175.46", "1"}});
  shown.push_back({Translate("Ни для одного стандартного числа зубьев ремня не удаётся рассчитать передачу.") + LB +
                       Translate("Проверьте мощность, частоту вращения малого шкива и коэффициент динамичности нагрузки.") + tail,
                   {}});
  // Tables that break rules: the frame of the message, the faults themselves cut out as values.
  {
    const TTempFolder broken;
    for (const char* table : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b26.dbf"})
      std::filesystem::copy_file(BuildDir / table, broken.Dir() / table);
    std::string series = "ZP\n";
    for (int zp = 250; zp > 150; zp -= 10) series += std::to_string(zp) + "\n";
    PutFile(broken.File("torv_b25.dbf"), DbfOfCsvTable(ParseCsvTable(series), {"ZP"}));
    const std::string brokenDir = (broken.Dir() / "").string();
    EXPECT_FALSE(belt.CheckTableFiles(brokenDir));
    ASSERT_EQ(messages.size(), 1u);
    std::vector<std::string> values = {brokenDir};
    for (const TTableFault& fault : CheckTables(*TTableSnapshot::Read(brokenDir))) values.push_back(fault.Message());
    shown.push_back({std::exchange(messages, {}).front(), values});
  }
  // Every rule the check can name, as the page lists them.
  for (const std::string& wording : TableRuleWordings())
    EXPECT_NE(page.find(CollapseBlanks(Translate(wording))), std::string::npos) << "missing rule: " << Translate(wording);

  // The ISO belts' messages, from the tables of the build, with what the calculation puts in.
  {
    const std::string build = (BuildDir / "").string();
    const auto isoTables = [](const std::string& folder) { return TTableSnapshot::Read(folder, TTableSnapshot::IsoAll); };
    const auto n = [](double x) { return FormatGeneral(x, SystemDecimalSeparator()); };
    // XL, 30 and 120 teeth: (da1 + da2) / 2 + hs, no standard length reaches it.
    const double xlMin = RoundDecimal(3, ((30 + 120) * 5.08 / std::numbers::pi - 2 * 0.508) / 2 + 2.29);
    const std::pair<TIsoInput, std::vector<std::string>> cases[] = {
        {{"XXL", 1, 1450, 2, 20, 1}, {"XXL", "MXL, XL, L, H, XH, XXH"}},
        {{"XXH", 1, 1751, 2, 40, 1}, {"1751", "XXH", "1750"}},
        {{"H", 1, 1450, 2, 17, 1}, {"17", "H", "1450", "18"}},
        {{"H", 1, 1450, 0.5, 20, 1}, {n(0.5)}},
        {{"H", 1, 1450, 2, 20, 0}, {"0"}},
        {{"XL", 0.01, 1450, 4, 30, 1}, {"XL", n(xlMin)}},
        {{"XL", 0.1, 9000, 1, 60, 1}, {n(45.72)}},
        {{"H", 11, 970, 3, 24, 1.8}, {"H", n(76.2), n(19.8)}},
    };
    for (const auto& [input, values] : cases) {
      const auto list = IsoBelts(*isoTables(build), input);
      EXPECT_TRUE(!list || !list->BeltFound);
      const std::string message = list ? list->NoBelt.Message : list.Error().Message;
      ASSERT_FALSE(message.empty()) << input.Section;
      shown.push_back({message, values});
    }
    const auto missing = IsoTablesFault(*isoTables(emptyDir));
    ASSERT_TRUE(missing);
    shown.push_back({missing->Message, {emptyDir, "iso_sections.dbf", "iso_widths.dbf", "iso_lengths.dbf", "iso_zmin.dbf"}});
    const TTempFolder broken;
    for (const char* table : {"iso_sections.dbf", "iso_widths.dbf", "iso_lengths.dbf"})
      std::filesystem::copy_file(BuildDir / table, broken.Dir() / table);
    PutFile(broken.File("iso_zmin.dbf"),
            DbfOfCsvTable(ParseCsvTable("CODE,NMAX,ZMIN\nH,1750,18\nH,870,14\n"), {"ZMIN"}, {"CODE"}));
    const std::string brokenDir = (broken.Dir() / "").string();
    const auto rulesBroken = IsoTablesFault(*isoTables(brokenDir));
    ASSERT_TRUE(rulesBroken);
    std::vector<std::string> values = {brokenDir};
    for (const TTableFault& fault : CheckTables(*isoTables(brokenDir))) values.push_back(fault.Message());
    EXPECT_GT(values.size(), 5u);
    shown.push_back({rulesBroken->Message, values});
  }

  // Messages raised where no window-free call reaches them, as the library words them.
  for (const char* text : {"Путь файла обмена длиннее 259 символов, расчет не начат:",
                           "Cannot open clipboard", "Report template "})
    shown.push_back({Translate(text), {}});

  for (const TMessage& m : shown) {
    const auto parts = FixedParts(m.text, m.values);
    EXPECT_FALSE(parts.empty()) << m.text;
    for (const std::string& part : parts) EXPECT_NE(page.find(part), std::string::npos) << "missing: " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, HelpPageTest, ::testing::ValuesIn(Editions), [](const auto& info) {
  return std::string(info.param.Dictionary ? "English" : "Russian");
});

TEST(HelpPageParts, FixedPartsDropTheValuesAndLineBreaks) {
  EXPECT_EQ(FixedParts("Значение мощности должно быть в интервале 0.1 ~ 30 кВт.\n\rДальше (5,5 кВт) нет.", {}),
            (std::vector<std::string>{"Значение мощности должно быть в интервале", "кВт.", "Дальше (", "кВт) нет."}));
  EXPECT_EQ(FixedParts("В папке C:\\x\\ нет: - a.dbf - Таблица по ОСТ 38-0511476;", {"C:\\x\\", "a.dbf"}),
            (std::vector<std::string>{"В папке", "нет:", "Таблица по ОСТ"}));
}

}  // namespace
