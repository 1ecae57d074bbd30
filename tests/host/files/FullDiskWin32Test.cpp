// Run under a file-size limit of 8 KB (bash counts it in blocks of 1 KB) (tests/host/files/CMakeLists.txt), as a disk with that much
// room: a file that another program holds open without letting it be replaced is written over
// itself, and when the new content does not fit, the old one goes back.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"
#include "tests/support/TempFolder.h"

namespace {

struct THandle {
  HANDLE h;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

TEST(FullDiskWine, AHeldFileWrittenOverItselfKeepsItsOldContent) {
  const TTempFolder folder;
  const std::string path = folder.File("held.toothedbelt_dat"), old = LetterBytes('o', 2001);
  PutFile(path, old);
  TWholeFileWrite result;
  {
    const THandle other{CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    ASSERT_NE(other.h, INVALID_HANDLE_VALUE);
    result = WriteWholeFile(path, LetterBytes('n', 12000));
  }
  EXPECT_EQ(result.Outcome, TWholeFileWrite::NotWritten);
  EXPECT_FALSE(result.Reason.empty());
  EXPECT_TRUE(FileBytes(path) == old) << FileBytes(path).size() << " bytes: " << FileBytes(path).substr(0, 20);
  // Within the room the same write over the held file succeeds: the failure above is the room's.
  {
    const THandle other{CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    const TWholeFileWrite within = WriteWholeFile(path, LetterBytes('n', 5000));
    EXPECT_EQ(within.Outcome, TWholeFileWrite::Written) << within.Reason;
  }
  EXPECT_TRUE(FileBytes(path) == LetterBytes('n', 5000));
}

// Through a scratch file the same: the old file stays, no scratch file is left.
TEST(FullDiskWine, AFileReplacedThroughAScratchFileStaysWhole) {
  const TTempFolder folder;
  const std::string path = folder.File("plain.toothedbelt_dat"), old = LetterBytes('o', 2001);
  PutFile(path, old);
  EXPECT_EQ(WriteWholeFile(path, LetterBytes('n', 12000)).Outcome, TWholeFileWrite::NotWritten);
  EXPECT_TRUE(FileBytes(path) == old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir()), {}), 1) << "a scratch file stayed";
}

}  // namespace
