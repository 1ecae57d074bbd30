#include "tools/toothedbelt/CliOutput.h"

#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"

std::filesystem::path PathOfCp1251(const std::string& cp1251) {
#ifdef _WIN32
  return std::filesystem::path(Cp1251ToWide(cp1251));
#else
  return std::filesystem::path(Cp1251ToUtf8(cp1251));
#endif
}

bool OutputFileName(const std::string& utf8Path, std::string& cp1251Path, std::ostream& err) {
  cp1251Path = Utf8ToCp1251(utf8Path);
  if (!utf8Path.empty() && Cp1251ToUtf8(cp1251Path) == utf8Path) return true;
  err << "toothedbelt: the file name '" << utf8Path << "' cannot be named in Windows-1251\n";
  return false;
}

bool WriteOutputFile(const std::string& utf8Path, const std::string& bytes, std::ostream& err) {
  std::string path;
  if (!OutputFileName(utf8Path, path, err)) return false;
  const TWholeFileWrite written = WriteWholeFile(path, bytes);
  if (written.Outcome == TWholeFileWrite::Written) return true;
  err << Cp1251ToUtf8(WholeFileWriteErrorWithReason(path, written)) << '\n';
  return false;
}

bool OutputArrived(std::ostream& out, std::ostream& err) {
  if (out.flush()) return true;
  err << "toothedbelt: the standard output could not be written whole\n";
  return false;
}
