// The report's values: every variable's text, and the preview from the template beside the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/CalcState.h"
#include "host/files/ReportValues.h"
#include "report/Report.h"
#include "tests/support/TempFolder.h"

namespace {

TCalcState state;

struct TValueCase {
  const char* name;
  std::function<void()> set;
  const char* expected;
};

class ReportValues : public ::testing::TestWithParam<TValueCase> {};

TEST_P(ReportValues, GivesTheFieldAsText) {
  const auto& c = GetParam();
  c.set();
  std::string value = "untouched";
  frReportGetValue(state, c.name, value);
  EXPECT_EQ(value, c.expected);
}

// Fixed texts are 8 wide with three decimals, integers 3 wide; wider values keep their length.
INSTANTIATE_TEST_SUITE_P(
    EveryVariable, ReportValues,
    ::testing::Values(
        TValueCase{"reP1", [] { state.reP1 = 2.5; }, "   2.500"},
        TValueCase{"reP1", [] { state.reP1 = 12345.6789; }, "12345.679"},
        TValueCase{"reW1", [] { state.reW1 = 1450; }, "1450.000"},
        TValueCase{"reW2", [] { state.reW2 = 483.3333; }, " 483.333"},
        TValueCase{"reU", [] { state.reU = 3; }, "   3.000"},
        TValueCase{"sTB", [] { state.inBeltType = 2; }, "полукруглый"},
        TValueCase{"sTB", [] { state.inBeltType = 1; }, "трапецеидальный"},
        TValueCase{"sTB", [] { state.inBeltType = 3; }, ""},
        TValueCase{"inRollersInside", [] { state.inRollersInside = 0; }, "---"},
        TValueCase{"inRollersInside", [] { state.inRollersInside = 2; }, "  2"},
        TValueCase{"inRollerOutside", [] { state.inRollerOutside = 0; }, "---"},
        TValueCase{"inRollerOutside", [] { state.inRollerOutside = 1; }, "  1"},
        TValueCase{"reKd", [] { state.reKd = 1.2; }, "   1.200"},
        TValueCase{"strBeltSign", [] { state.strBeltSign = "ОСТ 38 05114-76"; }, "ОСТ 38 05114-76"},
        TValueCase{"reM", [] { state.reM = 3; }, "   3.000"},
        TValueCase{"reP", [] { state.reP = 9.42478; }, "   9.425"},
        TValueCase{"inZp", [] { state.inZp = 120; }, "120"},
        TValueCase{"inZp", [] { state.inZp = 1234; }, "1234"},
        TValueCase{"inZ0", [] { state.inZ0 = 8; }, "  8"},
        TValueCase{"reAlfa", [] { state.reAlfa = 161.234; }, " 161.234"},
        TValueCase{"reV", [] { state.reV = 5.468; }, "   5.468"},
        TValueCase{"reF0", [] { state.reF0 = 72.5; }, "  72.500"},
        TValueCase{"reFt", [] { state.reFt = 548.7; }, " 548.700"},
        TValueCase{"reFn", [] { state.reFn = 1097.4; }, "1097.400"},
        TValueCase{"inZ1", [] { state.inZ1 = 18; }, " 18"},
        TValueCase{"inZ2", [] { state.inZ2 = 54; }, " 54"},
        TValueCase{"reD1", [] { state.reD1 = 54.0; }, "  54.000"},
        TValueCase{"reD2", [] { state.reD2 = 162.0; }, " 162.000"},
        TValueCase{"reDa1", [] { state.reDa1 = 53.2; }, "  53.200"},
        TValueCase{"reDa2", [] { state.reDa2 = 161.2; }, " 161.200"},
        TValueCase{"reDf1", [] { state.reDf1 = 48.9; }, "  48.900"},
        TValueCase{"reDf2", [] { state.reDf2 = 156.9; }, " 156.900"},
        TValueCase{"reA", [] { state.reA = 412.346; }, " 412.346"},
        TValueCase{"reLp", [] { state.reLp = 1130.97; }, "1130.970"},
        TValueCase{"reB", [] { state.reB = 20; }, "  20.000"},
        TValueCase{"reB0", [] { state.reB0 = 26; }, "  26.000"},
        TValueCase{"reSpan", [] { state.reSpan = 166.015; }, " 166.015"},
        TValueCase{"reFreq", [] { state.reFreq = 79.21; }, "  79.210"},
        TValueCase{"reDefl", [] { state.reDefl = 2.656; }, "   2.656"},
        TValueCase{"reFdef", [] { state.reFdef = 7.747; }, "   7.747"},
        TValueCase{"reFr0", [] { state.reFr0 = 231.808; }, " 231.808"},
        TValueCase{"reAex", [] { state.reAex = 1349.551; }, "1349.551"},
        // Not report variables: the slot stays as the report passed it.
        TValueCase{"REP1", [] { state.reP1 = 2.5; }, "untouched"},
        TValueCase{"rep1", [] { state.reP1 = 2.5; }, "untouched"},
        TValueCase{"reSH", [] { state.reSH = 1.5; }, "untouched"},
        TValueCase{"reGAMMA", [] { state.reGAMMA = 40; }, "untouched"},
        TValueCase{"strSubjectCalc", [] { state.strSubjectCalc = "Привод"; }, "untouched"},
        TValueCase{"", [] {}, "untouched"}));

// A library folder of its own with (or without) a template in Forms\Report.
class ResultReport : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(FDir / "Forms" / "Report");
    state.strModuleDir = FDir.string() + "/";
    FReport.Preview = [this](const TReportLayout& layout) { FShown.push_back(layout); };
  }

  void WriteTemplate(const std::string& text) {
    std::ofstream(FDir / "Forms" / "Report" / "ToothedBelt.frf", std::ios::binary) << text;
  }
  std::string ShownText(size_t showing, size_t item) const {
    return std::get<TTextItem>(FShown.at(showing).Pages.at(0).Items.at(item)).Text;
  }

  TTempFolder FFolder;
  std::filesystem::path FDir = FFolder.Dir();
  TReport FReport;
  std::vector<TReportLayout> FShown;
};

TEST_F(ResultReport, MissingTemplateShowsNothingAndSaysNothing) {
  EXPECT_NO_THROW(ShowResultReport(state, FReport));
  EXPECT_TRUE(FShown.empty());
}

TEST_F(ResultReport, EveryShowingReloadsTheTemplateAndAsksTheCurrentValues) {
  WriteTemplate("report 1\npage\ntext \"zp [inZp] a [reA]\"\n");
  state.inZp = 112, state.reA = 400.5;
  ShowResultReport(state, FReport);
  state.inZp = 118, state.reA = 430.25;   // the next row of the variant table
  ShowResultReport(state, FReport);
  WriteTemplate("report 1\npage\ntext \"Lp=[reLp]\"\n");
  state.reLp = 1130.97;
  ShowResultReport(state, FReport);
  ASSERT_EQ(FShown.size(), 3u);
  EXPECT_EQ(ShownText(0, 0), "zp 112 a  400.500");
  EXPECT_EQ(ShownText(1, 0), "zp 118 a  430.250");
  EXPECT_EQ(ShownText(2, 0), "Lp=1130.970");
}

TEST_F(ResultReport, UnreadableTemplateNamesFileAndLine) {
  WriteTemplate("report 1\npage\ntext \"unclosed\n");
  try {
    ShowResultReport(state, FReport);
    FAIL() << "no error";
  } catch (const TTemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("ToothedBelt.frf, line 3"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(FShown.empty());
}

}  // namespace
