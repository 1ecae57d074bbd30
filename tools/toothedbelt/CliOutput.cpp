/*
 * Turns failed writes of files and of standard output into a message on err and a false result.
 */
#include "tools/toothedbelt/CliOutput.h"

#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"

std::filesystem::path PathOf(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ToWide(utf8));
#else
  return std::filesystem::path(utf8);
#endif
}

bool WriteOutputFile(const std::string& utf8Path, const std::string& bytes, std::ostream& err) {
  const TWholeFileWrite written = WriteWholeFile(utf8Path, bytes);
  if (written.Outcome == TWholeFileWrite::Written) return true;
  err << WholeFileWriteErrorWithReason(utf8Path, written) << '\n';
  return false;
}

bool OutputArrived(std::ostream& out, std::ostream& err) {
  // A write that failed earlier leaves its error state on the stream, so this one flush also
  // reports losses from before it.
  if (out.flush()) return true;
  err << "toothedbelt: the standard output could not be written whole\n";
  return false;
}
