#include "i18n/text/PathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathText, FolderOfAPathEndsWithItsLastSeparator) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Calc\\drive.toothedbelt_dat", "C:\\Calc\\"},
      {"C:\\Calc\\", "C:\\Calc\\"},
      {"C:\\drive.dat", "C:\\"},
      {"\\\\server\\share\\a.tas", "\\\\server\\share\\"},
      {"/home/engineer/drive.dat", "/home/engineer/"},
      {"C:\\Calc/sub\\x/a.dxf", "C:\\Calc/sub\\x/"},   // either separator, the last one counts
      {"drive.dat", ""},
      {"C:drive.dat", ""},                             // a drive letter alone names no folder
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderOfPath(std::string(c.path)), c.folder) << c.path;
    // The same rule over wide texts, for the file system's UTF-16 paths.
    const std::string path = c.path, folder = c.folder;
    EXPECT_EQ(FolderOfPath(std::wstring(path.begin(), path.end())), std::wstring(folder.begin(), folder.end())) << c.path;
  }
}

}  // namespace
