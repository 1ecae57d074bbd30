// The fuzzed bytes as the file the read-data dialog shows: its working text and records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/ReadDataText.h"
#include "i18n/text/TextUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TReadDataLabels labels = ReadDataLabels();
  const TReadDataView view = ReadDataView(std::string(reinterpret_cast<const char*>(data), size), labels);
  for (std::size_t i = 0; i < view.LineCount(); ++i) {
    const TReadDataRecord record = view.Record(i);
    // The field size counts characters; UTF-8 takes up to four bytes for one.
    if (Utf8Length(record.Name) > ReadDataFieldSize || Utf8Length(record.Value) > ReadDataFieldSize) std::abort();
    if (view.Line(i).find_first_of("\r\n") != std::string_view::npos) std::abort();
  }
  return 0;
}
