/*
 * Runs the ISO calculation for each pair of section and small-pulley tooth count and gathers the
 * results as rows for explore. RunIsoExplore reads and checks the tables, has IsoExploreSpace
 * build the space and hands it to ShowExploreSpace. A section stands in the rows as a number, its
 * place in space.Sections counted from 1; the rows, the empty sections and the list of places must
 * all keep to that count.
 */
#include "tools/toothedbelt/IsoExplore.h"

#include <cmath>
#include <utility>

#include "engine/Dbf.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/ExploreRun.h"
#include "tools/toothedbelt/IsoCalc.h"

namespace {

// A refused drive keeps only its place, section and tooth count; the caller adds the reason.
TExploreRow RowOf(double place, const std::string& section, int z1, const TStepResult<TIsoBeltList>& list) {
  TExploreRow row;
  row.M = place;
  row.Section = section;
  row.Z1 = z1;
  if (!list) return row;
  row.Calculated = true;
  row.Z2 = list->Drive.Z2;
  row.D1 = list->Drive.D1;
  row.D2 = list->Drive.D2;
  row.V = list->Drive.V;
  SummariseBelts(row, list->Variants);
  return row;
}

}  // namespace

TExploreSpace IsoExploreSpace(const TIsoInput& input, const TTableSnapshot& tables) {
  TExploreSpace space;
  space.Family = TTableFamily::Iso;
  // Keeps Z1 times the ratio within the limit: a ratio of 3.5 gives 120 / 3.5 = 34.3, so 34 teeth.
  const int z1Max = static_cast<int>(std::floor(IsoPulleyTeethMax / input.Ratio));
  for (const std::string& section : IsoSections(tables)) {
    const auto zMin = IsoZMin(tables, section, input.Speed);
    if (!zMin) continue;   // the speed is above the section's last band
    // Added before its place is taken, so the first section gets 1; skipped sections use up no
    // place.
    space.Sections.push_back(section);
    const double place = static_cast<double>(space.Sections.size());
    TIsoInput drive = input;
    drive.Section = section;
    const auto calc = [&](int z1) {
      drive.Z1 = z1;
      return IsoBelts(tables, drive);
    };
    // Even the fewest teeth need too large a pulley: a ratio of 8 allows 15, so a section starting
    // at 18 gets no rows. One calculation at its fewest teeth supplies the reason.
    if (z1Max < *zMin) {
      space.EmptyModules.push_back({place, ReasonOf(calc(*zMin)), section});
      continue;
    }
    for (int z1 = *zMin; z1 <= z1Max; ++z1) {
      const TStepResult<TIsoBeltList> list = calc(z1);
      TExploreRow row = RowOf(place, section, z1, list);
      // Covers both a refused drive and one calculated without finding a belt.
      if (row.Belts == 0) row.Reason = ReasonOf(list);
      space.Rows.push_back(std::move(row));
    }
  }
  return space;
}

int RunIsoExplore(const TCliOptions& o, const std::string& tablesDir, std::ostream& out, std::ostream& err) {
  try {
    const auto tables = TTableSnapshot::Read(tablesDir, TTableSnapshot::IsoAll);
    if (const auto fault = IsoTablesFault(*tables)) {
      PrintInputError(*fault, err);
      return ExitTableFault;
    }
    const TExploreSpace space = IsoExploreSpace(IsoCliInput(o), *tables);
    if (space.Sections.empty()) err << "no section of the ISO belts is recommended at this speed\n";
    // The sections by their places in the space.
    TarModule places;
    for (std::size_t i = 1; i <= space.Sections.size(); ++i) places.push_back(static_cast<double>(i));
    return ShowExploreSpace(o, places, space, out, err);
  } catch (const TDbfError& e) {
    err << e.what() << '\n';
    return ExitTableFault;
  }
}
