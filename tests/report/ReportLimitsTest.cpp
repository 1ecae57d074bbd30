// What a template may make a report draw: a page and the whole report are refused past their
// limits with a message naming the template, and running out of memory is told the same way.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "report/Report.h"

namespace {

// A 4-point closed line each: a page of n of them draws 4n points.
std::string Rects(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "rect x=10 y=10 w=1 h=1\n";
  return out;
}

std::string Refusal(const std::string& source) {
  TReport report;
  report.LoadFromText(source, "C:\\Calc\\Forms\\Report\\ToothedBelt.frf");
  try {
    const TReportLayout layout = report.Build();
    return "built, " + std::to_string(layout.Pages.size()) + " pages";
  } catch (const TTemplateError& e) {
    return e.what();
  }
}

TEST(ReportLimits, APageDrawsUpToItsLimitAndIsRefusedPastIt) {
  const std::string name = "Report template C:\\Calc\\Forms\\Report\\ToothedBelt.frf, ";
  EXPECT_EQ(Refusal("report 1\npage\n" + Rects(25000)), "built, 1 pages");
  EXPECT_EQ(Refusal("report 1\npage\n" + Rects(25001)),
            name + "page 1 draws more than a page may: over 100000 points of lines, arcs and texts");
  // The count starts again on each page.
  EXPECT_EQ(Refusal("report 1\npage\n" + Rects(25000) + "page\n" + Rects(25000)), "built, 2 pages");
  // 99 996 points of rectangles, a circle, a text and a line of two points make 100 000; a text more is too many.
  const std::string full = "report 1\npage\ntext \"x\"\npage\n" + Rects(24999) +
                           "circle cx=50 cy=50 r=5\ntext \"y\"\nline x1=0 y1=0 x2=1 y2=1\n";
  EXPECT_EQ(Refusal(full), "built, 2 pages");
  EXPECT_EQ(Refusal(full + "text \"z\"\n"),
            name + "page 2 draws more than a page may: over 100000 points of lines, arcs and texts");
}

TEST(ReportLimits, TheWholeReportIsRefusedPastItsLimit) {
  // Five pages of 96 000 points stay within 500 000; the sixth reaches it after 5 000 rectangles.
  std::string pages = "report 1\n";
  for (int i = 0; i < 5; ++i) pages += "page\n" + Rects(24000);
  EXPECT_EQ(Refusal(pages + "page\n" + Rects(5000)), "built, 6 pages");
  EXPECT_EQ(Refusal(pages + "page\n" + Rects(5001)),
            "Report template C:\\Calc\\Forms\\Report\\ToothedBelt.frf, page 6 takes the report over what it may "
            "draw: 500000 points of lines, arcs and texts in all");
}

// Teeth 0.87 mm apart at 2.5:1 on a 2 m page, all drawn: 4 points a tooth, 14 400 a drawing.
TEST(ReportLimits, ThousandsOfToothedDriveDrawingsAreRefusedNotBuilt) {
  std::string source = "report 1\npage width=2000 height=2000 margins=0,0,0,0\n";
  for (int i = 0; i < 20000; ++i)
    source += "drive x=0 y=0 w=2000 h=2000 d1=100 d2=300 a=400 da1=99 da2=299 df1=95 df2=295 z1=900 z2=2700\n";
  EXPECT_EQ(Refusal(source), "Report template C:\\Calc\\Forms\\Report\\ToothedBelt.frf, page 1 draws more than a page "
                             "may: over 100000 points of lines, arcs and texts");
}

TEST(ReportLimits, MemoryRunningOutWhileBuildingNamesTheTemplate) {
  TReport report;
  report.LoadFromText("report 1\npage\ntext \"[reP1]\"\n", "ToothedBelt.frf");
  report.OnGetValue = [](const std::string&, std::string&) { throw std::bad_alloc(); };
  try {
    report.Build();
    ADD_FAILURE() << "built";
  } catch (const TTemplateError& e) {
    EXPECT_STREQ(e.what(), "Report template ToothedBelt.frf: too little memory to build the report");
  }
}

}  // namespace
