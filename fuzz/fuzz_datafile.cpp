// The fuzzed bytes as a calculation data file or a former exchange file: read into the calculation
// state, written back over (which keeps the file's other sections) and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/CalcState.h"
#include "fuzz/FuzzFolder.h"
#include "host/files/DataFiles.h"
#include "host/files/ProfileFile.h"

namespace {

TCalcState calc;

const TFuzzFolder& Folder() {
  static const TFuzzFolder folder;
  return folder;
}

struct TIntegerInputs {
  std::uint8_t BeltType, RollersInside, RollerOutside;
  std::uint16_t Z1;
  bool operator==(const TIntegerInputs&) const = default;
};

TIntegerInputs IntegerInputs() { return {calc.inBeltType, calc.inRollersInside, calc.inRollerOutside, calc.inZ1}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder().Dir() + "fuzz.toothedbelt_dat";
  PutFile(path, data, size);

  ReadDataFile(calc, path);
  const TIntegerInputs read = IntegerInputs();
  if (read.BeltType < 1 || read.BeltType > 2 || read.RollersInside > 2 || read.RollerOutside > 1) std::abort();

  // Whole-number inputs survive a write and a read exactly, whatever else the file holds.
  WriteDataFile(calc, path, calc.strSubjectCalc);
  ReadDataFile(calc, path);
  if (!(IntegerInputs() == read)) std::abort();

  // The section and key look-ups of the reader on the raw text.
  const TProfileFile profile = TProfileFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
  for (const char* section : {"SubjectCalc", "IniData", "CalcData"})
    for (const std::string& key : profile.ReadSection(section)) {
      if (profile.ReadString(section, key, "").size() > TProfileFile::MaxValueLength) std::abort();
      (void)profile.ReadInteger(section, key, -1);
    }
  return 0;
}
