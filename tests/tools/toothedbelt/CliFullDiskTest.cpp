// Every file the tool writes, on a disk that fills up while it is written: exit 5 with the reason,
// and what was at that path before stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"
#include "tests/support/WriteObstacles.h"
#include "tests/tools/toothedbelt/ToolRun.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliTables.h"

namespace {

namespace fs = std::filesystem;

using tool_run::RunTool, tool_run::TRun;

const std::vector<std::string> Calc = {"calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TRun RunWithRoom(std::vector<std::string> args, rlim_t room, const std::string& programDir = "") {
  TCliParse parse = ParseCliArgs(args);
  parse.Options.ProgramDir = programDir.empty() ? (fs::current_path() / "").string() : programDir;
  std::ostringstream out, err;
  const TDiskRoom limit(room);
  const int code = parse.Options.Command == TCliCommand::Explore
                       ? RunExplore(parse.Options, tool_run::BundledTables, out, err)
                       : RunCalc(parse.Options, tool_run::BundledTables, out, err);
  return {code, out.str(), err.str()};
}

// --report (a PDF of some 68 KB), --dxf (some 40 KB), --step and --plot (some 55 KB) with 12 KB of
// room, over an earlier file of each.
TEST(CliFullDisk, AFileThatDoesNotFitLeavesTheOldOneAndExitsFive) {
  const TTempFolder folder;
  const std::vector<std::string> explore = {"explore", "--power", "0.75", "--speed", "6000", "--ratio", "1"};
  const struct {
    const char* option;
    const char* name;
    std::vector<std::string> command;
  } cases[] = {{"--report", "sheet.pdf", Calc}, {"--dxf", "drive.dxf", Calc}, {"--step", "drive.step", Calc},
               {"--plot", "space.svg", explore}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string path = folder.File(c.name);
    PutFile(path, "the engineer's earlier file");
    const TRun run = RunWithRoom(With(c.command, {c.option, path}), 12 << 10);
    EXPECT_EQ(run.code, ExitReportFault) << run.err;
    EXPECT_NE(run.err.find("Unable to write to " + path), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(path), "the engineer's earlier file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), {}), 1) << "a scratch file stayed";
    fs::remove(path);
  }
  // --report names the system's reason.
  const std::string pdf = folder.File("sheet.pdf");
  EXPECT_NE(RunWithRoom(With(Calc, {"--report", pdf}), 12 << 10).err.find("(File too large)"), std::string::npos);
  // With room the same files are written.
  for (const auto& c : cases) {
    const TRun run = RunWithRoom(With(c.command, {c.option, folder.File(c.name)}), 1 << 20);
    EXPECT_EQ(run.code, ExitDone) << c.option << ": " << run.err;
    EXPECT_GT(FileBytes(folder.File(c.name)).size(), 12u << 10) << c.option;
  }
}

// Every output path takes the same names, any character among them: one outside Windows-1251 is
// written by each under that very name.
TEST(CliOutputNames, ANameOutsideWindows1251IsWrittenByEveryOption) {
  const TTempFolder folder;
  const std::string path = folder.File("\xE5\x9B\xBE.out");   // a Chinese character
  const std::vector<std::string> explore = {"explore", "--power", "0.75", "--speed", "6000", "--ratio", "1"};
  for (const auto& [option, command] : {std::pair{"--report", Calc}, std::pair{"--dxf", Calc}, std::pair{"--step", Calc},
                                        std::pair{"--plot", explore}}) {
    fs::remove(path);
    const TRun run = RunWithRoom(With(command, {option, path}), RLIM_INFINITY);
    EXPECT_EQ(run.code, ExitDone) << option << ": " << run.err;
    EXPECT_GT(fs::file_size(path), 100u) << option;
  }
}

// The tool copied with its files into a folder of a Cyrillic name still finds its report template.
TEST(CliReportFolder, AProgramFolderOfACyrillicNameWritesTheReport) {
  const TTempFolder folder;
  const fs::path program = folder.Dir() / "bin\xD0\x94";   // binД
  fs::create_directories(program / "Forms" / "Report");
  fs::copy_file(fs::current_path() / "Forms" / "Report" / "ToothedBelt.frf", program / "Forms" / "Report" / "ToothedBelt.frf");
  fs::copy_file(fs::current_path() / "toothedbelt_pdf.so", program / "toothedbelt_pdf.so");
  const std::string pdf = folder.File("sheet.pdf");
  const TRun run = RunWithRoom(With(Calc, {"--report", pdf}), RLIM_INFINITY, (program / "").string());
  EXPECT_EQ(run.code, ExitDone) << run.err;
  EXPECT_EQ(FileBytes(pdf).substr(0, 5), "%PDF-");
}

// Export on a disk with room for torv_b21.csv (370 bytes) but not torv_b23.csv (2019): no text is
// replaced, the message names the file and the reason.
TEST(CliFullDisk, TablesExportWritesAllFiveOrNone) {
  const TTempFolder folder;
  const std::string out = (folder.Dir() / "").string();
  const char* names[] = {"torv_b21", "torv_b23", "torv_b24", "torv_b25", "torv_b26"};
  for (const char* name : names) PutFile(out + name + ".csv", std::string("old ") + name);
  std::ostringstream said, err;
  int code = 0;
  {
    const TDiskRoom room(1000);
    code = RunTablesExport(tool_run::BundledTables, out, said, err);
  }
  EXPECT_EQ(code, ExitReportFault);
  EXPECT_NE(err.str().find("(File too large); nothing is written to " + out), std::string::npos) << err.str();
  for (const char* name : names) EXPECT_EQ(FileBytes(out + name + ".csv"), std::string("old ") + name) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), {}), 5) << "a staged file stayed";
}

}  // namespace
