// The report's values: every variable's text, and the preview from the template beside the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/CalcState.h"
#include "host/files/ReportValues.h"
#include "report/Report.h"
#include "tests/support/TempFolder.h"

namespace {

// One variable of the report, the state it is asked in and the text it must give. The setter is a
// function so that the state changes just before the question and not while the table is being
// built.
struct TValueCase {
  const char* name;
  std::function<void()> set;
  const char* expected;
};

// The state is not reset between cases; each case that expects a value sets the field it asks for.
class ReportValues : public ::testing::TestWithParam<TValueCase> {};

TEST_P(ReportValues, GivesTheFieldAsText) {
  const auto& c = GetParam();
  c.set();
  // Tells a name that was not answered from one answered with an empty text: sTB with belt type 3
  // turns the slot into "", while "REP1" leaves this word in it, as names are matched by exact
  // letter case.
  std::string value = "untouched";
  frReportGetValue(c.name, value);
  EXPECT_EQ(value, c.expected);
}

// Fixed texts are 8 wide with three decimals, integers 3 wide; wider values keep their length.
INSTANTIATE_TEST_SUITE_P(
    EveryVariable, ReportValues,
    ::testing::Values(
        TValueCase{"reP1", [] { reP1 = 2.5; }, "   2.500"},
        TValueCase{"reP1", [] { reP1 = 12345.6789; }, "12345.679"},
        TValueCase{"reW1", [] { reW1 = 1450; }, "1450.000"},
        TValueCase{"reW2", [] { reW2 = 483.3333; }, " 483.333"},
        TValueCase{"reU", [] { reU = 3; }, "   3.000"},
        TValueCase{"sTB", [] { inBeltType = 2; }, "полукруглый"},
        TValueCase{"sTB", [] { inBeltType = 1; }, "трапецеидальный"},
        TValueCase{"sTB", [] { inBeltType = 3; }, ""},
        TValueCase{"inRollersInside", [] { inRollersInside = 0; }, "---"},
        TValueCase{"inRollersInside", [] { inRollersInside = 2; }, "  2"},
        TValueCase{"inRollerOutside", [] { inRollerOutside = 0; }, "---"},
        TValueCase{"inRollerOutside", [] { inRollerOutside = 1; }, "  1"},
        TValueCase{"reKd", [] { reKd = 1.2; }, "   1.200"},
        TValueCase{"strBeltSign", [] { strBeltSign = "ОСТ 38 05114-76"; }, "ОСТ 38 05114-76"},
        TValueCase{"reM", [] { reM = 3; }, "   3.000"},
        TValueCase{"reP", [] { reP = 9.42478; }, "   9.425"},
        TValueCase{"inZp", [] { inZp = 120; }, "120"},
        TValueCase{"inZp", [] { inZp = 1234; }, "1234"},
        TValueCase{"inZ0", [] { inZ0 = 8; }, "  8"},
        TValueCase{"reAlfa", [] { reAlfa = 161.234; }, " 161.234"},
        TValueCase{"reV", [] { reV = 5.468; }, "   5.468"},
        TValueCase{"reF0", [] { reF0 = 72.5; }, "  72.500"},
        TValueCase{"reFt", [] { reFt = 548.7; }, " 548.700"},
        TValueCase{"reFn", [] { reFn = 1097.4; }, "1097.400"},
        TValueCase{"inZ1", [] { inZ1 = 18; }, " 18"},
        TValueCase{"inZ2", [] { inZ2 = 54; }, " 54"},
        TValueCase{"reD1", [] { reD1 = 54.0; }, "  54.000"},
        TValueCase{"reD2", [] { reD2 = 162.0; }, " 162.000"},
        TValueCase{"reDa1", [] { reDa1 = 53.2; }, "  53.200"},
        TValueCase{"reDa2", [] { reDa2 = 161.2; }, " 161.200"},
        TValueCase{"reDf1", [] { reDf1 = 48.9; }, "  48.900"},
        TValueCase{"reDf2", [] { reDf2 = 156.9; }, " 156.900"},
        TValueCase{"reA", [] { reA = 412.346; }, " 412.346"},
        TValueCase{"reLp", [] { reLp = 1130.97; }, "1130.970"},
        TValueCase{"reB", [] { reB = 20; }, "  20.000"},
        TValueCase{"reB0", [] { reB0 = 26; }, "  26.000"},
        TValueCase{"reSpan", [] { reSpan = 166.015; }, " 166.015"},
        TValueCase{"reFreq", [] { reFreq = 79.21; }, "  79.210"},
        TValueCase{"reDefl", [] { reDefl = 2.656; }, "   2.656"},
        TValueCase{"reFdef", [] { reFdef = 7.747; }, "   7.747"},
        TValueCase{"reFr0", [] { reFr0 = 231.808; }, " 231.808"},
        TValueCase{"reAex", [] { reAex = 1349.551; }, "1349.551"},
        // Not report variables: the slot stays as the report passed it.
        TValueCase{"REP1", [] { reP1 = 2.5; }, "untouched"},
        TValueCase{"rep1", [] { reP1 = 2.5; }, "untouched"},
        TValueCase{"reSH", [] { reSH = 1.5; }, "untouched"},
        TValueCase{"reGAMMA", [] { reGAMMA = 40; }, "untouched"},
        TValueCase{"strSubjectCalc", [] { strSubjectCalc = "Привод"; }, "untouched"},
        TValueCase{"", [] {}, "untouched"}));

// A library folder of its own with (or without) a template in Forms\Report.
class ResultReport : public ::testing::Test {
 protected:
  // Has to run before ShowResultReport: the template is looked for under strModuleDir, which needs
  // its closing slash. That variable outlives the test, so each test points it at its own folder
  // again.
  void SetUp() override {
    std::filesystem::create_directories(FDir / "Forms" / "Report");
    strModuleDir = FDir.string() + "/";
    // Stands in for the preview window and keeps a copy of each layout, so that earlier showings
    // can still be compared after later ones.
    FReport.Preview = [this](const TReportLayout& layout) { FShown.push_back(layout); };
  }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the report reads it. A second call replaces the first template.
  void WriteTemplate(const std::string& text) {
    std::ofstream(FDir / "Forms" / "Report" / "ToothedBelt.frf", std::ios::binary) << text;
  }
  // Looks at the first page only. A wrong index or an item that is no text throws, which fails the
  // test instead of reading something else.
  std::string ShownText(size_t showing, size_t item) const {
    return std::get<TTextItem>(FShown.at(showing).Pages.at(0).Items.at(item)).Text;
  }

  TTempFolder FFolder;
  // Initialised from FFolder, so it has to stay declared after it.
  std::filesystem::path FDir = FFolder.Dir();
  TReport FReport;
  std::vector<TReportLayout> FShown;
};

// A missing template is a quiet case: no exception and no preview, unlike a template that is there
// but cannot be read.
TEST_F(ResultReport, MissingTemplateShowsNothingAndSaysNothing) {
  EXPECT_NO_THROW(ShowResultReport(FReport));
  EXPECT_TRUE(FShown.empty());
}

// The values change between the first two showings and the template before the third, so a layout
// or a value kept from an earlier showing would fail here.
TEST_F(ResultReport, EveryShowingReloadsTheTemplateAndAsksTheCurrentValues) {
  WriteTemplate("report 1\npage\ntext \"zp [inZp] a [reA]\"\n");
  inZp = 112, reA = 400.5;
  ShowResultReport(FReport);
  inZp = 118, reA = 430.25;   // the next row of the variant table
  ShowResultReport(FReport);
  WriteTemplate("report 1\npage\ntext \"Lp=[reLp]\"\n");
  reLp = 1130.97;
  ShowResultReport(FReport);
  // An ASSERT, as the lines below index into the three showings.
  ASSERT_EQ(FShown.size(), 3u);
  // Two blanks before 400.500: one is the template's own, the other pads the number to its width
  // of 8.
  EXPECT_EQ(ShownText(0, 0), "zp 112 a  400.500");
  EXPECT_EQ(ShownText(1, 0), "zp 118 a  430.250");
  EXPECT_EQ(ShownText(2, 0), "Lp=1130.970");
}

// The quote opened on the third line is never closed. The error must carry the template's file
// name and that line number, and no half-read layout may reach the preview.
TEST_F(ResultReport, UnreadableTemplateNamesFileAndLine) {
  WriteTemplate("report 1\npage\ntext \"unclosed\n");
  try {
    ShowResultReport(FReport);
    FAIL() << "no error";
  } catch (const TTemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("ToothedBelt.frf, line 3"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(FShown.empty());
}

}  // namespace
