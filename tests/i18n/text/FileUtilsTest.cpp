/*
 * Writes small files byte by byte and reads them back through the file handle functions, checking
 * how lines are split, where the position stands and what a failed open leaves. Each test has its
 * own temporary folder, and its file does not exist until Write is called.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "i18n/text/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  TTempFolder folder;
  std::string path = folder.File("lines.txt");

  // Binary mode keeps CR and LF as given on Windows too. The temporary stream closes at the end of
  // the statement, so the file is complete before it is opened for reading.
  void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  // Every line ReadTextLine gives until the end of the file.
  std::vector<std::string> ReadLines() {
    TFileHandle handle = OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL);
    EXPECT_GT(handle, 0);
    std::vector<std::string> lines;
    while (handle > 0 && !AtEndOfFile(handle) && lines.size() < 100) lines.push_back(ReadTextLine(handle));
    // The loop above stops at 100 lines, so a reader that never advances fails here instead of
    // hanging.
    EXPECT_TRUE(handle <= 0 || AtEndOfFile(handle));
    CloseFileHandle(handle);
    EXPECT_EQ(handle, 0);
    return lines;
  }
};

TEST_F(FileUtilsTest, LinesEndAtCarriageReturns) {
  const std::string longLine(250, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Only CR ends a line and every LF is dropped, so "a\nb" reads as "ab".
  const Case cases[] = {
      {"first\r\nsecond", {"first", "second"}},
      {"first\r\n", {"first", ""}},   // the line feed after the last CR reads as an empty line
      {longLine + "\r\n" + longLine, {longLine, longLine}},
      {"a\nb\rc\r\r", {"ab", "c", ""}},
      {std::string(99, 'y') + "\r" + "z", {std::string(99, 'y'), "z"}},   // CR as the last byte of a chunk
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    EXPECT_EQ(ReadLines(), c.lines) << c.bytes.substr(0, 20);
  }
}

TEST_F(FileUtilsTest, PositionAndEnd) {
  Write("ab\rcd");
  TFileHandle handle = OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(FilePosition(handle), 0u);
  EXPECT_EQ(ReadTextLine(handle), "ab");
  // Just past the CR, although more bytes may have been read to find it: the next line must start
  // at "cd".
  EXPECT_EQ(FilePosition(handle), 3u);
  EXPECT_FALSE(AtEndOfFile(handle));
  EXPECT_EQ(ReadTextLine(handle), "cd");
  EXPECT_TRUE(AtEndOfFile(handle));
  EXPECT_EQ(ReadTextLine(handle), "");
  CloseFileHandle(handle);
}

TEST_F(FileUtilsTest, MissingFilesAndFolders) {
  EXPECT_FALSE(FileExists(path));
  TFileHandle handle = OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  EXPECT_LE(handle, 0);
  // Closing a handle that never opened is allowed and still sets the variable to 0.
  CloseFileHandle(handle);
  EXPECT_EQ(handle, 0);
  Write("x");
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(FileExists(std::filesystem::temp_directory_path().string()));
}

}  // namespace
