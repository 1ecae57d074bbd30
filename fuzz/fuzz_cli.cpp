// The fuzzed bytes as the tool's arguments (separated by zero bytes). What the parser accepts lies
// within the ranges it promises, and the calculation then runs over the real tables.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/toothedbelt/CliArgs.h"
#include "tools/toothedbelt/CliRun.h"

namespace {

bool Positive(double x) { return std::isfinite(x) && x > 0; }

// The drive of calc and explore.
bool DriveWithinPromises(const TCliOptions& o) {
  return Positive(o.Power) && Positive(o.Speed) && Positive(o.Ratio) && std::isfinite(o.Kd) && o.Profile >= 1 &&
         o.Profile <= 2 && o.RollersInside >= 0 && o.RollersInside <= 2 && o.RollerOutside >= 0 && o.RollerOutside <= 1;
}

bool WithinPromises(const TCliOptions& o) {
  const bool bores = (o.Bore1 == 0 || Positive(o.Bore1)) && (o.Bore2 == 0 || Positive(o.Bore2)) &&
                     (!o.StepFile.empty() || (o.Bore1 == 0 && o.Bore2 == 0));
  return DriveWithinPromises(o) && o.Z1 >= 1 && o.Z1 <= 65535 && (!o.ModuleGiven || Positive(o.Module)) &&
         o.ReportVariant >= 1 && bores;
}

// The tables commands: the folders each one names, and no calculation input.
bool TablesWithinPromises(const TCliOptions& o) {
  const bool output = !o.OutputDir.empty(), csv = !o.CsvDir.empty();
  switch (o.Command) {
    case TCliCommand::TablesCheck: return !output && !csv;
    case TCliCommand::TablesExport: return output && !csv;
    case TCliCommand::TablesImport: return output && csv && o.TablesDir.empty();
    case TCliCommand::Calc:
    case TCliCommand::Explore: break;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const TCliParse parse = ParseCliArgs(args);
  switch (parse.Kind) {
    case TCliParse::TKind::Error:
      if (parse.Error.empty()) std::abort();
      break;
    case TCliParse::TKind::Help:
      break;
    case TCliParse::TKind::Run: {
      // explore runs calc many times over, and the tables commands read and write the folders they are
      // given: only their parse is checked.
      if (parse.Options.Command == TCliCommand::Explore) {
        if (!DriveWithinPromises(parse.Options)) std::abort();
        break;
      }
      if (parse.Options.Command != TCliCommand::Calc) {
        if (!TablesWithinPromises(parse.Options)) std::abort();
        break;
      }
      if (!WithinPromises(parse.Options)) std::abort();
      // The fuzzed text must not name files to write: the calculation runs without the report, the
      // drawing or the model.
      TCliOptions options = parse.Options;
      options.ReportFile.clear();
      options.DxfFile.clear();
      options.StepFile.clear();
      std::ostringstream out, err;
      const int code = RunCalc(options, TB_TABLES_DIR, out, err);
      if (code != ExitDone && code != ExitBadArguments && code != ExitOutOfRange && code != ExitTableFault &&
          code != ExitNoBelt)
        std::abort();
      break;
    }
  }
  return 0;
}
