#include "tools/toothedbelt/CliDrive.h"

#include "tools/toothedbelt/ExitCodes.h"

TBeltInput CliInput(const TCliOptions& o, const std::string& tablesDir) {
  TBeltInput input;
  input.TablesDir = tablesDir;
  input.Profile = static_cast<std::uint8_t>(o.Profile);
  input.Power = o.Power;
  input.Speed = o.Speed;
  input.Ratio = o.Ratio;
  input.Z1 = o.Z1;
  input.RollersInside = o.RollersInside;
  input.RollerOutside = o.RollerOutside;
  input.Kd = o.Kd;
  return input;
}

TCliStart StartCalc(TToothedBelt& belt, const TBeltInput& input, const std::vector<std::string>& shown,
                    std::ostream& err) {
  belt.SetInputData(input);
  // The tables checked here are the ones every later step looks up in.
  if (!belt.SetTables(TTableSnapshot::Read(input.TablesDir))) return {ExitTableFault, {}};
  if (!belt.CheckProfile()) return {ExitOutOfRange, {}};
  TBeltSession session(belt);
  auto modules = session.SelectModules();
  if (!modules) {
    if (shown.empty()) err << "no module is recommended for this power and speed\n";
    return {ExitOutOfRange, {}};
  }
  return {ExitDone, std::move(*modules)};
}

std::optional<TBeltList> CalcDrive(TToothedBelt& belt, const TBeltInput& input,
                                   std::shared_ptr<const TTableSnapshot> tables) {
  belt.SetInputData(input);
  if (!tables) tables = belt.CurrentTables();
  TBeltSession session(belt, std::move(tables));
  belt.LoadDriveParams();
  if (!belt.CheckInputRanges()) return std::nullopt;
  return session.ListBelts();
}
