// toothedbelt: the drive calculation from the command line, over the standard tables beside it.
#include <iostream>
#include <string>
#include <vector>

#include "i18n/text/PathText.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliOutput.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/CliText.h"
#include "tools/toothedbelt/CliTables.h"
#include "tools/toothedbelt/ExploreRun.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

// The arguments as UTF-8, whatever the console's code page.
std::vector<std::string> Arguments(int, char**) {
  // The narrow argv is passed over, since it may not hold every character; the wide command line
  // is split afresh instead.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  // CommandLineToArgvW returns the pointers and texts in one block, which the caller frees with
  // LocalFree.
  LocalFree(wide);
  return args;
}

std::string ExecutableFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return FolderOfPath(WideToUtf8(path));
}

}  // namespace

#else
#include <unistd.h>

#include <climits>

namespace {

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

std::string ExecutableFolder() {
  char path[PATH_MAX] = {};
  // readlink writes no closing zero, so the text is built from the returned length. If it fails,
  // the folder becomes "./", the current one.
  const auto n = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string file = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("./");
  // Keeps the last slash: "/opt/belt/tool" gives "/opt/belt/".
  return file.substr(0, file.find_last_of('/') + 1);
}

}  // namespace
#endif

namespace {

// Help and argument errors end here before any table is touched: help goes to cout as a done run,
// an error goes to cerr with the usage after it.
int RunCommand(int argc, char** argv) {
  TCliParse parse = ParseCliArgs(Arguments(argc, argv));
  parse.Options.ProgramDir = ExecutableFolder();
  if (parse.Kind == TCliParse::TKind::Help) {
    std::cout << CliUsage();
    return ExitDone;
  }
  if (parse.Kind == TCliParse::TKind::Error) {
    std::cerr << "toothedbelt: " << parse.Error << '\n' << CliUsage();
    return ExitBadArguments;
  }
  // A folder as the engine names it: ending with the separator.
  const auto folderOf = [](std::string folder) {
    // An empty folder stays empty, since a lone separator would mean the root. "data" gains a
    // separator, "data/" is left as it is.
    if (!folder.empty() && folder.back() != '/' && folder.back() != PathSeparator) folder += PathSeparator;
    return folder;
  };
  const TCliOptions& o = parse.Options;
  // Must come before the command runs, so that its texts are already English.
  if (o.Language == TCliLanguage::English) UseEnglishTexts();
  const std::string tablesDir = folderOf(o.TablesDir.empty() ? ExecutableFolder() : o.TablesDir);
  const std::string csvDir = folderOf(o.CsvDir), outputDir = folderOf(o.OutputDir);
  switch (o.Command) {
    case TCliCommand::TablesCheck: return RunTablesCheck(tablesDir, std::cout, std::cerr, o.Standard);
    case TCliCommand::TablesExport: return RunTablesExport(tablesDir, outputDir, std::cout, std::cerr, o.Standard);
    case TCliCommand::TablesImport: return RunTablesImport(csvDir, outputDir, std::cout, std::cerr, o.Standard);
    case TCliCommand::Explore: return RunExplore(o, tablesDir, std::cout, std::cerr);
    case TCliCommand::Calc: break;
  }
  return RunCalc(o, tablesDir, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
#endif
  // A run that failed keeps its own code. Only a done run or one without a belt changes to
  // ExitReportFault when the output did not arrive.
  const int code = RunCommand(argc, argv);
  // Output cut off (a full disk, /dev/full) is a failure, never a done run.
  if (!OutputArrived(std::cout, std::cerr) && (code == ExitDone || code == ExitNoBelt)) return ExitReportFault;
  return code;
}
