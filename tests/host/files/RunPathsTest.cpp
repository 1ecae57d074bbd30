/*
 * Checks the path helpers on literal Windows paths: the folder of a library, the default exchange
 * file and the test for a blank path.
 */
#include "host/files/RunPaths.h"

#include <gtest/gtest.h>

namespace {

// The path is cut behind its last backslash, so a doubled one stays doubled. A bare name or an
// empty path gives a lone backslash.
TEST(RunPaths, FolderOfTheLibraryKeepsItsBackslash) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Calc\\Torv_ToothedBeltW.dll", "C:\\Calc\\"},
      {"Z:\\work\\build\\Torv_ToothedBeltW.dll", "Z:\\work\\build\\"},
      {"C:\\Calc\\\\Torv.dll", "C:\\Calc\\\\"},
      {"C:\\Torv.dll", "C:\\"},
      {"\\\\server\\share\\Torv.dll", "\\\\server\\share\\"},
      {"Torv.dll", "\\"},
      {"", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOfFile(c.path), c.folder) << c.path;
}

TEST(RunPaths, DefaultExchangePathAndBlankHostPaths) {
  EXPECT_EQ(DefaultExchangePath("C:\\Temp"), "C:\\Temp\\toothedbelt.tas");
  EXPECT_EQ(DefaultExchangePath(""), "\\toothedbelt.tas");
  for (const char* blank : {"", " ", "  \t "}) EXPECT_TRUE(IsBlankPath(blank)) << '"' << blank << '"';
  for (const char* path : {"x", " C:\\a.tas", "C:\\a b.tas "}) EXPECT_FALSE(IsBlankPath(path)) << path;
}

}  // namespace
