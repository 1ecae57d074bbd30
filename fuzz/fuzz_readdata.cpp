// The fuzzed bytes as the file the read-data dialog shows: its working text and records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/ReadDataText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TReadDataLabels labels = ReadDataLabels();
  const TReadDataView view = ReadDataView(std::string(reinterpret_cast<const char*>(data), size), labels);
  if (view.records.size() != view.lines.size()) std::abort();
  for (const TReadDataRecord& record : view.records)
    if (record.Name.size() > kReadDataFieldSize || record.Value.size() > kReadDataFieldSize) std::abort();
  return 0;
}
