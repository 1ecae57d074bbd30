// The command-line tool's report: the sheet of the chosen row written as PDF with that row's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliText.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind: its exit code and the full text of both streams.
struct TRun {
  int code;
  std::string out, err;
};

// Parses the arguments, sets ProgramDir by hand and calls RunCalc with string streams. ProgramDir
// is where the report template and the PDF module are looked for, so a test can point it
// elsewhere. The check is an EXPECT since ASSERT cannot be used in a function that returns a
// value.
TRun RunTool(const std::vector<std::string>& args, const std::string& programDir) {
  TCliParse parse = ParseCliArgs(args);
  EXPECT_EQ(parse.Kind, TCliParse::TKind::Run) << parse.Error;
  parse.Options.ProgramDir = programDir;
  std::ostringstream out, err;
  // Joining an empty name gives the folder a trailing separator: "/x" becomes "/x/".
  int code = RunCalc(parse.Options, (fs::current_path() / "").string(), out, err);
  return {code, out.str(), err.str()};
}

// The PDF's text as UTF-8.
std::string PdfText(const fs::path& pdf) {
  // The text goes to a .txt file beside the PDF and is removed once read. An empty result means
  // that pdftotext did not succeed, which the caller takes as a reason to skip.
  fs::path txt = pdf;
  txt.replace_extension(".txt");
  if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()) != 0) return {};
  std::ifstream in(txt);
  std::stringstream s;
  s << in.rdbuf();
  fs::remove(txt);
  return s.str();
}

const std::vector<std::string> Drive = {"calc", "--power", "2.5", "--speed", "1450", "--ratio", "3", "--z1", "18"};

// Takes the arguments by value, so the shared Drive stays as it is for the next test.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliReport, WritesTheSheetOfTheChosenRow) {
  const std::string here = (fs::current_path() / "").string();
  const TTempFolder folder;
  const fs::path pdf = folder.File("sheet.pdf");
  TRun run = RunTool(With(Drive, {"--format", "csv", "--report", pdf.string(), "--variant", "2"}), here);
  ASSERT_EQ(run.code, ExitDone) << run.err;
  // The sheet's pitch is the module times pi, not the listing's rounded one: the tool stores the
  // module into the sheet's state as the project form does.
  TCalcState sheet;
  StoreModule(sheet, 4);
  EXPECT_DOUBLE_EQ(sheet.reP, 4 * 3.14159265358979323846);
  EXPECT_NE(sheet.reP, RoundDecimal(3, sheet.reP));
  // The second data line of the listing is the row on the sheet.
  std::istringstream csv(run.out);
  std::string header, first, second;
  std::getline(csv, header), std::getline(csv, first), std::getline(csv, second);
  const std::string zp = second.substr(0, second.find(',')), rest = second.substr(second.find(',') + 1);
  const std::string a = rest.substr(rest.find(',') + 1, rest.find(',', rest.find(',') + 1) - rest.find(',') - 1);

  std::ifstream in(pdf, std::ios::binary);
  char magic[5] = {};
  in.read(magic, 5);
  EXPECT_EQ(std::string(magic, 5), "%PDF-");
  const std::string text = PdfText(pdf);
  if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  EXPECT_NE(text.find("РАСЧЕТ ЗУБЧАТО-РЕМЕННОЙ ПЕРЕДАЧИ"), std::string::npos);
  EXPECT_NE(text.find("1450.000"), std::string::npos);
  EXPECT_NE(text.find("Число зубьев ремня zp"), std::string::npos);
  EXPECT_NE(text.find(" " + zp + "\n"), std::string::npos) << zp;
  EXPECT_NE(text.find(a), std::string::npos) << a;
  EXPECT_NE(text.find("a = " + a), std::string::npos) << "the drawing's dimension";
}

// In English the sheet is the English edition's below the program, with the translated values.
TEST(CliReport, InEnglishTheSheetIsTheEnglishEditions) {
  const std::string here = (fs::current_path() / "").string();
  const TTempFolder folder;
  const fs::path pdf = folder.File("sheet.pdf");
  UseEnglishTexts();
  const TRun run = RunTool(With(Drive, {"--lang", "en", "--report", pdf.string()}), here);
  FreeDictionary();
  ASSERT_EQ(run.code, ExitDone) << run.err;
  const std::string text = PdfText(pdf);
  if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (const char* part : {"TOOTHED-BELT DRIVE CALCULATION", "Belt teeth zp", "trapezoidal", "OST 38 05114-76", "1450.000"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  for (unsigned char ch : text) {
    if (ch != 0xD0 && ch != 0xD1) continue;   // the lead bytes of the Cyrillic letters in UTF-8
    ADD_FAILURE() << "Russian on the English sheet:\n" << text;
    break;
  }
}

// The sheet says whether the width is one of the standard series: at 30 kW, 500 rpm, U 1, z1 24,
// kd 2.5 it is 200.394 mm, wider than the series; at the drive above it is 25 mm, in the series.
TEST(CliReport, TheSheetMarksAWidthBeyondTheStandardSeries) {
  const std::string here = (fs::current_path() / "").string();
  const TTempFolder folder;
  const fs::path beyond = folder.File("beyond.pdf"), standard = folder.File("standard.pdf");
  const TRun wide = RunTool({"calc", "--power", "30", "--speed", "500", "--ratio", "1", "--z1", "24", "--kd", "2.5",
                             "--report", beyond.string()},
                            here);
  ASSERT_EQ(wide.code, ExitDone) << wide.err;
  ASSERT_EQ(RunTool(With(Drive, {"--report", standard.string()}), here).code, ExitDone);
  const std::string wideText = PdfText(beyond), standardText = PdfText(standard);
  if (wideText.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string row = "Ширина ремня из стандартного ряда";
  EXPECT_NE(wideText.find(row), std::string::npos);
  EXPECT_NE(wideText.find("нет: шире ряда"), std::string::npos) << wideText;
  EXPECT_NE(standardText.find(row), std::string::npos);
  EXPECT_EQ(standardText.find("нет: шире ряда"), std::string::npos);
}

TEST(CliReport, ARowOutsideTheListOrNoTemplateIsAnError) {
  const std::string here = (fs::current_path() / "").string();
  const TTempFolder folder;
  const fs::path pdf = folder.File("sheet.pdf");
  // The arguments parse, since the number of rows is known only after the calculation; the run
  // itself then refuses row 999.
  TRun beyond = RunTool(With(Drive, {"--report", pdf.string(), "--variant", "999"}), here);
  EXPECT_EQ(beyond.code, ExitBadArguments);
  EXPECT_NE(beyond.err.find("--variant 999"), std::string::npos) << beyond.err;
  TRun noTemplate = RunTool(With(Drive, {"--report", pdf.string()}), "/nowhere/");
  EXPECT_EQ(noTemplate.code, ExitReportFault);
  EXPECT_NE(noTemplate.err.find("/nowhere/Forms/Report/ToothedBelt.frf"), std::string::npos) << noTemplate.err;
  TRun unwritable = RunTool(With(Drive, {"--report", "/nowhere/x.pdf"}), here);
  EXPECT_EQ(unwritable.code, ExitReportFault);
  // Covers both runs above that were given this path: neither may leave a file behind.
  EXPECT_FALSE(fs::exists(pdf));
  // A row number without a report or drawing to use it on is refused while parsing, before any
  // run.
  EXPECT_EQ(ParseCliArgs(With(Drive, {"--variant", "2"})).Kind, TCliParse::TKind::Error);
}

// The PDF writer is a module beside the program, opened only for a report: a folder with the
// template but without the module gives a report fault that names the module, and no file.
TEST(CliReport, WithoutThePdfModuleTheReportFailsNamingIt) {
  const TTempFolder program;
  fs::create_directories(program.Dir() / "Forms" / "Report");
  // With the template in place the run gets past the template fault of the test above, so the
  // failure can come from the missing module.
  fs::copy_file(fs::current_path() / "Forms" / "Report" / "ToothedBelt.frf",
                program.Dir() / "Forms" / "Report" / "ToothedBelt.frf");
  const std::string pdf = program.File("sheet.pdf");
  TRun run = RunTool(With(Drive, {"--report", pdf}), (program.Dir() / "").string());
  EXPECT_EQ(run.code, ExitReportFault);
  EXPECT_NE(run.err.find("the PDF writer " + (program.Dir() / "toothedbelt_pdf.so").string() + " cannot be loaded"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
