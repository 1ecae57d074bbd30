#pragma once
// The tool's commands run in-process, as main runs them, for the tests of calc and explore.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/ExploreRun.h"

namespace tool_run {

// The bundled tables stand in the working folder, the build tree's top.
inline const std::string BundledTables = (std::filesystem::current_path() / "").string();

struct TRun {
  int code;
  std::string out, err;
};

inline TRun RunTool(const std::vector<std::string>& args, const std::string& tables = BundledTables) {
  const TCliParse parse = ParseCliArgs(args);
  EXPECT_EQ(parse.Kind, TCliParse::TKind::Run) << parse.Error;
  std::ostringstream out, err;
  const int code = parse.Options.Command == TCliCommand::Explore ? RunExplore(parse.Options, tables, out, err)
                                                                 : RunCalc(parse.Options, tables, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace tool_run
