// One of the four ISO tables replaced by the fuzzed bytes; the ISO calculation runs its rules and
// every look-up over it. A malformed table may give TDbfError, nothing else.
#include <cstdint>
#include <string>

#include "engine/Dbf.h"
#include "engine/IsoBelt.h"
#include "fuzz/FuzzFolder.h"

namespace {

const char* const TableNames[] = {"iso_sections.dbf", "iso_widths.dbf", "iso_lengths.dbf", "iso_zmin.dbf"};
constexpr std::size_t TableCount = std::size(TableNames);

// Drives with belts in three sections, one refused by its band, one with no width wide enough.
const TIsoInput Inputs[] = {
    {"H", 5.5, 1450, 2, 20, 1.4},   {"XL", 0.03, 1450, 2, 12, 1.4}, {"XXH", 30, 1160, 1.6, 26, 1.3},
    {"XH", 10, 4000, 2, 40, 1},     {"H", 11, 970, 3, 24, 1.8},
};

const TReplacedTableFolders& Folders() {
  static const TReplacedTableFolders folders("iso", TableNames);
  return folders;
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
  const TIsoInput& input = Inputs[data[0] / TableCount % std::size(Inputs)];
  const std::string folder = Folders().Replace(table, data + 1, size - 1);
  try {
    // Only the reading is under test: the errors the steps give are dropped.
    const auto tables = TTableSnapshot::Read(folder, TTableSnapshot::IsoAll);
    if (IsoTablesFault(*tables)) return 0;
    (void)IsoSections(*tables);
    (void)IsoBelts(*tables, input);
  } catch (const TDbfError&) {
  }
  return 0;
}
