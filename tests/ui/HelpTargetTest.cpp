// F1's choice between the WinHelp file, the HTML page beside it and nothing, and the file: URL
// that keeps the topic's anchor.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/HelpTarget.h"

namespace {

using ui::THelpTarget;
using TKind = THelpTarget::TKind;

// The file system is replaced by a set of present paths, so each case states exactly which files
// exist. The last case holds near misses, the extension .htm and the right name in another folder,
// and neither may be taken for the page.
TEST(HelpTarget, WinHelpFirstThenThePageAtItsAnchorThenNothing) {
  const std::string hlp = "C:\\Calc\\Torvs.Hlp", html = "C:\\Calc\\Torvs.html";
  const struct {
    std::set<std::string> present;
    THelpTarget want;
  } cases[] = {
      {{hlp, html}, {TKind::WinHelp, ""}},
      {{hlp}, {TKind::WinHelp, ""}},
      {{html}, {TKind::Page, "file:///C:/Calc/Torvs.html#project-form"}},
      {{}, {TKind::None, ""}},
      {{"C:\\Calc\\Torvs.htm", "C:\\Torvs.html"}, {TKind::None, ""}},
  };
  for (const auto& c : cases) {
    // Records the paths in the order they are looked up. The WinHelp file must be asked for first
    // even where it is absent, since it wins over the page when both exist.
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& path) {
      asked.push_back(path);
      return c.present.count(path) > 0;
    };
    EXPECT_EQ(ui::ChooseHelpTarget(hlp, "project-form", exists), c.want) << c.present.size();
    EXPECT_EQ(asked.front(), hlp);
  }
  // No help file set: nothing, and no file is looked at.
  EXPECT_EQ(ui::ChooseHelpTarget("", "main-window", [](const std::string&) -> bool { throw std::logic_error("asked"); }),
            THelpTarget{});
}

// Only an extension in the last part of the path is replaced. In C:\Calc.v2\Torvs the dot belongs
// to the folder, so .html is appended; cutting at the last dot would give C:\Calc.html. Both kinds
// of slash end a folder name.
TEST(HelpTarget, PageBesideTheHelpFile) {
  EXPECT_EQ(ui::HelpPagePath("C:\\Calc\\Torvs.Hlp"), "C:\\Calc\\Torvs.html");
  EXPECT_EQ(ui::HelpPagePath("C:\\Calc.v2\\Torvs"), "C:\\Calc.v2\\Torvs.html");
  EXPECT_EQ(ui::HelpPagePath("/opt/calc/Torvs.Hlp"), "/opt/calc/Torvs.html");
  EXPECT_EQ(ui::HelpPagePath("Torvs.Hlp"), "Torvs.html");
}

// A # in the path has to become %23, or the browser would start the anchor there, and a % has to
// become %25, or it would read as an escape. A network path gives its server as the URL's host,
// hence two slashes after file: and not three. With an empty anchor the # is left out too.
TEST(HelpTarget, FileUrlKeepsTheAnchorAndEscapesWhatAUrlCannotHold) {
  const struct {
    std::string path, anchor, url;
  } cases[] = {
      {"C:\\Calc\\Torvs.html", "main-window", "file:///C:/Calc/Torvs.html#main-window"},
      {"C:\\Program Files\\Calc\\Torvs.html", "variant-table", "file:///C:/Program%20Files/Calc/Torvs.html#variant-table"},
      {"C:\\A#1 100%\\Torvs.html", "x", "file:///C:/A%231%20100%25/Torvs.html#x"},
      {"\\\\server\\share\\Torvs.html", "project-form", "file://server/share/Torvs.html#project-form"},
      {"C:\\Torvs.html", "", "file:///C:/Torvs.html"},
      {"/opt/calc/Torvs.html", "a", "file:///opt/calc/Torvs.html#a"},
      // Windows-1251 letters stay as they are; the conversion to UTF-16 at the call makes them Unicode.
      {"C:\\\xD0\xE0\xF1\xF7\xE5\xF2\\Torvs.html", "a", "file:///C:/\xD0\xE0\xF1\xF7\xE5\xF2/Torvs.html#a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::FileUrl(c.path, c.anchor), c.url) << c.path;
}

// %1 and %L are both replaced by the address, and %* is dropped. Quotes are kept as registered, so
// a bare %1 gives a bare address. A command without a placeholder gets the address appended in
// quotes; the lone % of "100%" is no placeholder and stays.
TEST(HelpTarget, PageCommandPutsTheAddressWhereTheRegistrationAsks) {
  const std::string url = "file:///C:/Calc/Torvs.html#main-window";
  const struct {
    std::string registered, command;
  } cases[] = {
      {"\"C:\\Browser\\browser.exe\" \"%1\"", "\"C:\\Browser\\browser.exe\" \"" + url + "\""},
      {"\"C:\\B\\b.exe\" -osint -url \"%1\"", "\"C:\\B\\b.exe\" -osint -url \"" + url + "\""},
      {"\"C:\\B\\b.exe\" --single-argument %1", "\"C:\\B\\b.exe\" --single-argument " + url},
      {"b.exe \"%L\" %*", "b.exe \"" + url + "\" "},
      {"b.exe", "b.exe \"" + url + "\""},
      {"b.exe 100%", "b.exe 100% \"" + url + "\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::PageCommand(c.registered, url), c.command) << c.registered;
}

}  // namespace
