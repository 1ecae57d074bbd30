// The whole-file writer natively when the disk or the folder does not cooperate: the file ends
// with the new content or the old one, and the outcome says which.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteObstacles.h"

namespace {

namespace fs = std::filesystem;

// Where no scratch file can be made the content goes over the file itself; with too little room
// for it the old bytes go back, whether the new content is longer or shorter than the room.
TEST(WholeFileInPlace, AFailedWriteOverTheFileLeavesItAsItWas) {
  const TTempFolder folder;
  TakeEveryScratchName(folder, "stale");
  const std::string path = folder.File("drive.toothedbelt_dat");
  const struct {
    std::size_t oldSize, newSize;
  } cases[] = {{2001, 5000}, {2001, 9000}, {3000, 4500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldSize) + " bytes over " + std::to_string(c.newSize));
    const std::string old = LetterBytes('o', c.oldSize);
    PutFile(path, old);
    TWholeFileWrite result;
    {
      const TDiskRoom room(4096);
      result = WriteWholeFile(path, LetterBytes('n', c.newSize));
    }
    EXPECT_EQ(result.Outcome, TWholeFileWrite::NotWritten);
    EXPECT_EQ(result.Reason, "File too large");
    EXPECT_TRUE(FileBytes(path) == old) << FileBytes(path).size() << " bytes, " << FileBytes(path).substr(0, 20);
  }
  // With room the same write over the file succeeds, and no scratch name was taken from another.
  const std::string fresh = LetterBytes('n', 5000);
  EXPECT_EQ(WriteWholeFile(path, fresh).Outcome, TWholeFileWrite::Written);
  EXPECT_TRUE(FileBytes(path) == fresh);
  EXPECT_EQ(FileBytes(folder.File("~tb0000.tmp")), "stale");
  EXPECT_EQ(FileBytes(folder.File("~tbFFFF.tmp")), "stale");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), {}), 0x10000 + 1);
}

// Through a scratch file: the disk fills up, the old file stays whole and nothing is left beside it.
TEST(WholeFileScratch, AFullDiskLeavesTheOldFileAndNoScratch) {
  const TTempFolder folder;
  const std::string path = folder.File("plot.svg"), old = LetterBytes('o', 2001);
  PutFile(path, old);
  TWholeFileWrite result;
  {
    const TDiskRoom room(4096);
    result = WriteWholeFile(path, LetterBytes('n', 5000));
  }
  EXPECT_EQ(result.Outcome, TWholeFileWrite::NotWritten);
  EXPECT_EQ(WholeFileWriteErrorWithReason(path, result), "Unable to write to " + path + " (File too large)");
  EXPECT_TRUE(FileBytes(path) == old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), {}), 1);
}

// A replaced file keeps its mode; a file reached through a symbolic link is written where the link
// points, and the link stays a link.
TEST(WholeFileScratch, TheModeAndTheLinkStay) {
  const TTempFolder folder;
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_all | fs::perms::group_read, fs::perms::owner_write}) {
    const std::string path = folder.File("kept.dat");
    PutFile(path, "old");
    fs::permissions(path, mode);
    ASSERT_EQ(WriteWholeFile(path, "new").Outcome, TWholeFileWrite::Written);
    EXPECT_EQ(fs::status(path).permissions(), mode);
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_EQ(FileBytes(path), "new");
    fs::remove(path);
  }
  fs::create_directory(folder.Dir() / "real");
  const std::string target = folder.File("real/drive.dxf"), link = folder.File("drive.dxf"),
                    second = folder.File("again.dxf");
  PutFile(target, "old");
  fs::create_symlink("real/drive.dxf", link);
  fs::create_symlink(link, second);   // a link to the link
  ASSERT_EQ(WriteWholeFile(second, "new").Outcome, TWholeFileWrite::Written);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir() / "real"), {}), 1);
}

}  // namespace
