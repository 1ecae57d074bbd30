// The read-data dialog's view of data files: exchange data removed, keys turned into labels,
// subject keys removed, one record per line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialogs/ReadDataText.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TB_READDATA_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TReadDataRecord Section(const std::string& name) { return {0, name, ""}; }
TReadDataRecord Line(const std::string& name, const std::string& value = "") { return {1, name, value}; }

const std::string Inputs = "[---Исходные данные для проектного расчета---]";
const std::string Subject = "[---Предмет расчета---]";

struct TFixtureCase {
  const char* file;
  std::vector<TReadDataRecord> records;
};

// As the finish command writes it in runs that hand back the exchange file.
const std::vector<TReadDataRecord> ExchangeFirst = {
    Section(Subject), Line("Привод ленточного конвейера"), Line("Вариант 2"), Section(Inputs),
    Line("Требуемая мощность (кВт)", "2.500"), Line("Частота вращения малого шкива (Об/мин)", "1450.000"),
    Line("Тип ремня", "полукруглый"), Line("Число роликов внутри контура ремня", "0"),
    Line("Число роликов снаружи контура ремня", "1"), Line("Коэффициент динамичности нагрузки", "1.200"),
    Line("Предварительное передаточное число", "3.000"), Line("Число зубьев малого шкива", "18")};

class ReadDataFixtures : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(ReadDataFixtures, ShowsTheRecordsOfTheFile) {
  const auto& c = GetParam();
  const TReadDataView view = ReadDataView(Fixture(c.file), ReadDataLabels());
  std::vector<TReadDataRecord> records;
  for (std::size_t i = 0; i < view.LineCount(); ++i) records.push_back(view.Record(i));
  EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadDataFixtures,
    ::testing::Values(
        TFixtureCase{"exchange_first.toothedbelt_dat", ExchangeFirst},
        // The same file as other tools save it, in Unicode with its byte-order mark.
        TFixtureCase{"exchange_first_utf16.toothedbelt_dat", ExchangeFirst},
        TFixtureCase{"exchange_first_utf8.toothedbelt_dat", ExchangeFirst},
        // The section's last line has no line break after it, and goes as well.
        TFixtureCase{"calcdata_last.toothedbelt_dat",
                     {Section(Subject), Line("Редуктор"), Section(Inputs), Line("Требуемая мощность (кВт)", "0.750"),
                      Line("Тип ремня", "трапецеидальный")}},
        TFixtureCase{"one_line.toothedbelt_dat", {Line("Предварительное передаточное число", "2.500")}},
        TFixtureCase{"empty.toothedbelt_dat", {}},
        TFixtureCase{"subject_over_100.toothedbelt_dat",
                     {Section(Subject), Line("строка без знака равенства"), Line("сотая строка"),
                      Line("S101", "сто первая"), Line("S250", "двести пятидесятая")}},
        // Line feeds alone; a value holding "=" shows up to it; unknown keys and profiles keep their key;
        // only "[CalcData]" in this letter case is exchange data; an empty line is an empty record.
        TFixtureCase{"values_with_equals.toothedbelt_dat",
                     {Section(Inputs), Line("Коэффициент динамичности нагрузки", "1.2"), Line("a", "b"),
                      Line("inBeltType", "3"), Line("Частота вращения малого шкива (Об/мин)"),
                      Line("unknownKey", "value"), Section("[calcdata]"), Line("reA", "100"), Line("")}}));

TEST(ReadDataText, CalcDataEndsAtTheNextSectionWhereverItStands) {
  const std::string text = "[A]\r\nx=1\r\n[CalcData]\r\nreA=1\r\n\r\n[B]\n[CalcData]\ry\r\n[CalcData] \r\nz";
  EXPECT_EQ(RemoveCalcDataSection(text), "[A]\nx=1\n[B]\n[CalcData] \nz\n");
}

TEST(ReadDataText, ReplacementsInTheirOrderOverTheWholeText) {
  TReadDataLabels labels = {{"ab", "b"}, {"bb", "[bb]"}};
  // "aab" -> "ab" (not re-scanned) ; then "bb" nowhere: order and single pass both show.
  EXPECT_EQ(ReplaceDataKeys("aab bb", labels), "ab [bb]");
  // Subject keys 1..100 wherever they stand, "S1=" before "S10=": "S10=" holds no "S1=".
  EXPECT_EQ(ReplaceDataKeys("S10=a\r\nxS1=b S100=c S101=d s5=e", {}), "a\r\nxb c S101=d s5=e");
}

TEST(ReadDataText, RecordsCutTheirTextsTo128Characters) {
  std::string longText(200, 'w');
  EXPECT_EQ(ReadDataRecord(longText + "=" + longText), Line(std::string(128, 'w'), std::string(128, 'w')));
  EXPECT_EQ(ReadDataRecord("[" + longText + "]"), Section("[" + std::string(127, 'w')));
  EXPECT_EQ(ReadDataRecord("="), Line(""));
  EXPECT_EQ(ReadDataRecord("a==b"), Line("a", "b"));
}

}  // namespace
