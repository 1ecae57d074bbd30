// One of the five standard tables replaced by the fuzzed bytes; the calculation object runs every
// look-up over it. A malformed table may give TDbfError, nothing else.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"
#include "fuzz/FuzzFolder.h"

namespace {

const char* const TableNames[] = {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"};
constexpr std::size_t TableCount = std::size(TableNames);

// Inputs that reach every look-up with the real tables, and a few that stop at a range check.
const TBeltInput Inputs[] = {
    {0, "", 1, 5.0, 1000, 2.0, 0, 20, 0, 0, 1.2},   {0, "", 1, 0.5, 3000, 3.0, 0, 16, 1, 0, 1.0},
    {0, "", 1, 40.0, 750, 1.5, 0, 24, 2, 1, 1.6},   {0, "", 2, 5.0, 1000, 2.0, 0, 20, 0, 0, 1.2},
    {0, "", 1, 0.1, 6000, 1.0, 0, 12, 0, 0, 1.0},   {0, "", 1, 1e6, 1e6, 0.0, 0, 0, 0, 0, 0},
};

const TReplacedTableFolders& Folders() {
  static const TReplacedTableFolders folders("t", TableNames);
  return folders;
}

// A copy per replaced table, so that the fuzzer tells the tables apart and keeps a seed of each.
template <std::size_t Table>
void RunLookUps(const TBeltInput& input) {
  TToothedBelt belt;   // no error box: range messages go nowhere, only the reading is under test
  belt.SetInputData(input);
  if (!belt.SetTablesDir(input.TablesDir)) return;
  belt.CheckInputRanges();   // the module table's edges, before any module is chosen
  belt.SelectModules();
  // The first module, as the project form takes it; the others are looked up alike.
  const TarModule modules = belt.GetModules();
  if (modules.empty()) return;
  TBeltInput chosen = input;
  chosen.Module = modules.front();
  belt.SetInputData(chosen);
  belt.LoadDriveParams();
  if (!belt.CheckInputRanges()) return;
  belt.SelectBeltTeeth();
  // The shortest belt and the longest: every look-up of a variant is the same for the others.
  const TarZp zps = belt.GetZpList();
  if (zps.empty()) return;
  for (std::uint8_t zp : {zps.front(), zps.back()})
    if (belt.CalcVariant(zp)) (void)belt.GetResults();
}

template <std::size_t... Tables>
void RunLookUps(std::size_t table, const TBeltInput& input, std::index_sequence<Tables...>) {
  ((table == Tables ? RunLookUps<Tables>(input) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folders().CopyRealTables(TB_TABLES_DIR);
  return 0;
}

// First byte: which table and which inputs; the rest: the table file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t table = data[0] % TableCount;
  TBeltInput input = Inputs[data[0] / TableCount % std::size(Inputs)];
  input.TablesDir = Folders().Replace(table, data + 1, size - 1);
  try {
    RunLookUps(table, input, std::make_index_sequence<TableCount>());
  } catch (const TDbfError&) {
  }
  return 0;
}
