/*
 * Carries one set of options through the calculation up to a list of belts. CliInput copies the
 * options, StartCalc fixes the tables and finds the modules, and CalcDrive then works out the
 * belts of one chosen module. StartCalc must come first on the same belt object, because CalcDrive
 * falls back on the tables that object holds.
 */
#include "tools/toothedbelt/CliDrive.h"

#include "i18n/text/TextUtils.h"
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

TCliStart StartCalc(TToothedBelt& belt, const TBeltInput& input) {
  belt.SetInputData(input);
  // The tables checked here are the ones every later step looks up in.
  if (!belt.SetTables(TTableSnapshot::Read(input.TablesDir))) return {ExitTableFault, {}, belt.GetLastError()};
  // Checked before the modules are selected, so a bad profile ends the start with its own error.
  if (!belt.CheckProfile()) return {ExitOutOfRange, {}, belt.GetLastError()};
  TBeltSession session(belt);
  auto modules = session.SelectModules();
  if (!modules) return {ExitOutOfRange, {}, modules.Error()};
  return {ExitDone, std::move(*modules), {}};
}

TStepResult<TBeltList> CalcDrive(TToothedBelt& belt, const TBeltInput& input,
                                 std::shared_ptr<const TTableSnapshot> tables) {
  // Set again because the module was still 0 when StartCalc ran.
  belt.SetInputData(input);
  if (!tables) tables = belt.CurrentTables();
  TBeltSession session(belt, std::move(tables));
  return session.DriveBelts();
}

void PrintInputError(const TInputError& error, std::ostream& err) {
  if (error.Message.empty()) err << "no module is recommended for this power and speed\n";
  else err << error.Message << '\n';
}
