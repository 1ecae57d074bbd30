// How often one command reads each table: once, whatever its steps look up (the check at the start,
// the modules, the drive, every belt). Counted by the system's notices of opens in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FileOpens.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/toothedbelt/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using tool_run::BundledTables, tool_run::RunTool, tool_run::TRun;

const std::map<std::string, int> EachTableOnce = {
    {"torv_b21.dbf", 1}, {"torv_b23.dbf", 1}, {"torv_b24.dbf", 1}, {"torv_b25.dbf", 1}, {"torv_b26.dbf", 1}};

TEST(TableReads, EachCommandOpensEachTableOnce) {
  // A folder of its own: other tests read the bundled tables at the same time.
  const TTempFolder tables, output;
  for (const auto& [name, count] : EachTableOnce) fs::copy_file(BundledTables + name, tables.Dir() / name);
  TFileOpens opens(tables.Dir());
  ASSERT_TRUE(opens.Watching());
  const std::vector<std::string> drive = {"--power", "2.2", "--speed", "1000", "--ratio", "3"};
  const auto with = [&drive](std::vector<std::string> args) {
    args.insert(args.begin() + 1, drive.begin(), drive.end());
    return args;
  };
  const std::vector<std::vector<std::string>> commands = {
      with({"calc", "--z1", "18", "--format", "csv"}),
      with({"calc", "--z1", "18", "--module", "4"}),   // the second of modules 5 and 4
      with({"calc", "--z1", "18", "--dxf", output.File("drive.dxf"), "--variant", "2"}),
      with({"explore", "--format", "csv"}),
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args.front() + " " + args[args.size() - 2] + " " + args.back());
    const TRun r = RunTool(args, (tables.Dir() / "").string());
    EXPECT_EQ(r.code, ExitDone) << r.err;
    EXPECT_EQ(opens.Take(), EachTableOnce);
  }
  // A run that stops at its inputs has read the tables once all the same.
  EXPECT_EQ(RunTool(with({"calc", "--z1", "41"}), (tables.Dir() / "").string()).code, ExitOutOfRange);
  EXPECT_EQ(opens.Take(), EachTableOnce);
}

}  // namespace
