// Building: each variable asked through the event, values placed into texts and the drawing, and
// the shipped result sheet asking for every report variable.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/CalcState.h"
#include "host/files/ReportValues.h"
#include "report/ReportBuilder.h"

namespace {

TEST(ReportBuilder, AsksEachOccurrenceWithAnEmptySlotAndPrintsWhatItGets) {
  auto t = ParseTemplate(
      "report 1\npage\n"
      "text \"P=[reP1]; [unknown]; [reP1]\"\n"
      "text trim \"z=[inZ1]!\"\n");
  std::vector<std::string> asked;
  auto layout = BuildReport(t, [&](const std::string& name, std::string& value) {
    // A slot that still held an earlier answer would be recorded as "reP1 not empty", so the one
    // comparison below checks both the order of the questions and that each starts blank.
    asked.push_back(name + (value.empty() ? "" : " not empty"));
    if (name == "reP1") value = "   2.500";
    if (name == "inZ1") value = " 18";
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"reP1", "unknown", "reP1", "inZ1"}));
  ASSERT_EQ(layout.Pages.at(0).Items.size(), 2u);
  // Without trim the padding of "   2.500" stays, and the name left unanswered prints as nothing
  // between its separators.
  EXPECT_EQ(std::get<TTextItem>(layout.Pages[0].Items[0]).Text, "P=   2.500; ;    2.500");
  // Trim works on the value placed, not just on the ends of the line: the space of " 18" would
  // have stood inside the text.
  EXPECT_EQ(std::get<TTextItem>(layout.Pages[0].Items[1]).Text, "z=18!");
}

TEST(ReportBuilder, DriveDrawingTakesItsSizesFromTheValues) {
  auto t = ParseTemplate(
      "report 1\npage\n"
      "drive h=70 d1=\"[reD1]\" d2=\"[reD2]\" a=\"[reA]\" label1=\"d1 = [reD1]\" nodata=\"none\"\n");
  reD1 = 54, reD2 = 162, reA = 412.346;
  auto drawn = BuildReport(t, frReportGetValue);
  std::vector<std::string> texts;
  double smallRadius = 0;
  for (const auto& item : drawn.Pages.at(0).Items) {
    if (auto* text = std::get_if<TTextItem>(&item)) texts.push_back(text->Text);
    // Only the first arc counts, so this relies on the small pulley being drawn before the large
    // one.
    if (auto* arc = std::get_if<TArcItem>(&item); arc && smallRadius == 0) smallRadius = arc->Radius;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"412.346", "d1 = 54.000"}));   // the dimension shows a itself
  EXPECT_DOUBLE_EQ(smallRadius, 27 * 0.25);   // 1:4 outside circle of the small pulley

  reA = 0;   // an empty variant table
  auto empty = BuildReport(t, frReportGetValue);
  // With no centre distance the nodata text replaces the whole drawing, label1 included.
  ASSERT_EQ(empty.Pages.at(0).Items.size(), 1u);
  EXPECT_EQ(std::get<TTextItem>(empty.Pages[0].Items[0]).Text, "none");
}

// Keep this in step with the sheet and free of duplicates, as its length is compared with a set's
// size.
const char* const ReportVariables[] = {
    "reP1", "reW1", "reW2", "reU",  "sTB",  "inRollersInside", "inRollerOutside", "reKd",  "strBeltSign", "reM",
    "reP",  "inZp", "inZ0", "reAlfa", "reV", "reF0",          "reFt",            "reFn",  "inZ1",        "inZ2",
    "reD1", "reD2", "reDa1", "reDa2", "reDf1", "reDf2",       "reA",             "reLp",  "reB",         "reB0",
    "reSpan", "reFreq", "reDefl", "reFdef", "reFr0", "reAex", "sBSeries"};

TEST(ShippedTemplate, AsksForEveryReportVariableAndNothingElse) {
  // The path is relative, so the test has to run from the directory that holds Forms.
  std::ifstream in("Forms/Report/ToothedBelt.frf", std::ios::binary);
  ASSERT_TRUE(in) << "the build copies the template beside the binaries";
  std::stringstream text;
  text << in.rdbuf();
  auto t = ParseTemplate(text.str());
  std::set<std::string> asked, unknown;
  BuildReport(t, [&](const std::string& name, std::string& value) {
    asked.insert(name);
    frReportGetValue(name, value);
    // An empty answer counts as an unknown name, except for these two, which may be blank.
    if (value.empty() && name != "sTB" && name != "strBeltSign") unknown.insert(name);
  });
  for (const char* name : ReportVariables) EXPECT_TRUE(asked.count(name)) << name << " not on the sheet";
  // The message is evaluated only on failure, when the set has a first element.
  EXPECT_TRUE(unknown.empty()) << *unknown.begin();
  // With every listed name found above, equal sizes rule out extra ones.
  EXPECT_EQ(asked.size(), std::size(ReportVariables));
}

}  // namespace
