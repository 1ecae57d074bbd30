/*
 * Carries the explore command from its options to an exit code. RunExplore sends ISO belts to
 * their own routine; for the others it starts the calculation, computes the space and hands it to
 * ShowExploreSpace, which prints it, writes the plot if one is asked for and chooses the code.
 * Results go to out, messages to err.
 */
#include "tools/toothedbelt/ExploreRun.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Dbf.h"
#include "engine/ErrorMessage.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/CliOutput.h"
#include "tools/toothedbelt/ExitCodes.h"
#include "tools/toothedbelt/ExploreFormats.h"
#include "tools/toothedbelt/ExplorePlot.h"
#include "tools/toothedbelt/IsoExplore.h"

int ShowExploreSpace(const TCliOptions& o, const TarModule& groups, const TExploreSpace& space, std::ostream& out,
                     std::ostream& err) {
  for (const auto& empty : space.EmptyModules)
    err << (space.Family == TTableFamily::Iso ? "section " + empty.Section : "module " + FormatGeneral(empty.M))
        << ": " << empty.Reason << '\n';
  const bool calculated = std::any_of(space.Rows.begin(), space.Rows.end(), [](const TExploreRow& r) { return r.Calculated; });
  // A space without rows lands here too, its modules' reasons already printed above.
  if (!calculated) {
    // Every drive stopped at a range, as calc would stop: its messages, each once, and no output.
    std::set<std::string> said;
    // The set only filters repeats; the messages keep the order of the rows.
    for (const auto& row : space.Rows)
      if (said.insert(row.Reason).second) err << row.Reason << '\n';
    return ExitOutOfRange;
  }
  const auto best = MostCompact(space.Rows);
  switch (o.Format) {
    case TCliFormat::Json: PrintExploreJson(space, best, out); break;
    case TCliFormat::Csv: PrintExploreCsv(space, best, out); break;
    case TCliFormat::Table: PrintExploreTable(o, groups, space, best, out); break;
  }
  // The formatted output is already out when the plot fails, and that failure outranks the lack of
  // a belt.
  if (!o.PlotFile.empty() && !WriteOutputFile(o.PlotFile, ExplorePlotSvg(o, groups, space, best), err))
    return ExitReportFault;
  return best.empty() ? ExitNoBelt : ExitDone;
}

int RunExplore(const TCliOptions& o, const std::string& tablesDir, std::ostream& out, std::ostream& err) {
  if (o.Standard == TTableFamily::Iso) return RunIsoExplore(o, tablesDir, out, err);
  try {
    // Its errors are given back by the steps and printed here: the object shows none.
    TToothedBelt belt;
    const TBeltInput input = CliInput(o, tablesDir);
    const TCliStart start = StartCalc(belt, input);
    if (start.Code != ExitDone) {
      PrintInputError(start.Error, err);
      return start.Code;
    }
    // The space is computed before ShowExploreSpace starts, so a table fault during it leaves out
    // untouched.
    return ShowExploreSpace(o, start.Modules, ExploreSpace(belt, input, start.Modules), out, err);
  } catch (const TDbfError& e) {
    err << e.what() << '\n';
    return ExitTableFault;
  }
}
