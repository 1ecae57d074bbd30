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

bool WithinPromises(const TCliOptions& o) {
  return Positive(o.Power) && Positive(o.Speed) && Positive(o.Ratio) && std::isfinite(o.Kd) && o.Z1 >= 1 &&
         o.Z1 <= 65535 && o.Profile >= 1 && o.Profile <= 2 && o.RollersInside >= 0 && o.RollersInside <= 2 &&
         o.RollerOutside >= 0 && o.RollerOutside <= 1 && (!o.ModuleGiven || Positive(o.Module)) &&
         o.ReportVariant >= 1;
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
      if (!WithinPromises(parse.Options)) std::abort();
      // The fuzzed text must not name files to write: the calculation runs without the report and
      // without the drawing.
      TCliOptions options = parse.Options;
      options.ReportFile.clear();
      options.DxfFile.clear();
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
