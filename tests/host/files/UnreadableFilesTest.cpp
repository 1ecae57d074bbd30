// Files that exist but cannot be read whole: a pipe, a device, one beyond the size limit or beyond
// 4 GiB. No reader blocks or reads without end, each says what is wrong, and no writer takes such
// a file for empty and replaces it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/CalcState.h"
#include "engine/Dbf.h"
#include "host/files/DataFiles.h"
#include "i18n/text/FileUtils.h"
#include "i18n/translator/vorTranslator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteObstacles.h"

namespace {

TCalcState state;

namespace fs = std::filesystem;

// A sparse file of that size whose first bytes are a good data file.
void MakeSparseFile(const std::string& path, std::uintmax_t size) {
  PutFile(path, "[IniData]\r\nreP1=5.000\r\n");
  fs::resize_file(path, size);
}

struct TUnreadable {
  const char* what;
  std::function<void(const std::string&)> make;
  const char* readError;   // behind "Cannot open file <path>"
};

const TUnreadable Unreadable[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, ""},
    {"beyond the 8 MB limit", [](const std::string& p) { MakeSparseFile(p, (8u << 20) + 1); }, ": it is larger than 8 MB"},
    {"beyond 4 GiB, 64 bytes past it", [](const std::string& p) { MakeSparseFile(p, (std::uintmax_t{1} << 32) + 64); },
     ": it is larger than 8 MB"},
};

std::string Describe(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return "missing";
  return (S_ISFIFO(info.st_mode) ? "fifo " : "file ") + std::to_string(info.st_size);
}

TEST(UnreadableFile, IsNeitherReadAsEmptyNorReplaced) {
  for (const TUnreadable& c : Unreadable) {
    SCOPED_TRACE(c.what);
    TTempFolder folder;
    const std::string path = folder.File("host.tas");
    c.make(path);
    const std::string before = Describe(path);
    try {
      WriteDataFile(state, path, "Привод");
      ADD_FAILURE() << "written over";
    } catch (const TProfileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(Describe(path), before);
    state.reP1 = 1;
    try {
      ReadDataFile(state, path);
      ADD_FAILURE() << "read as if empty";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + c.readError);
    }
    EXPECT_EQ(state.reP1, 1);
  }
}

// Every reader of whole files over the same unreadable files, and over a device that never ends.
// The exchange file replaces whatever file stood there, but never writes into a pipe.
TEST(UnreadableFile, ExchangeFileIsNotWrittenIntoAPipe) {
  TTempFolder folder;
  const std::string path = folder.File("host.tas");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  EXPECT_THROW(WriteExchangeFile(state, path, "Привод"), TProfileWriteError);
  EXPECT_EQ(Describe(path), "fifo 0");
}

TEST(UnreadableFile, EveryReaderRefusesAndNamesTheFile) {
  TTempFolder folder;
  std::vector<std::pair<std::string, const char*>> files;   // path, size complaint or ""
  for (const TUnreadable& c : Unreadable) {
    const std::string path = folder.File(std::string("f") + std::to_string(files.size()));
    c.make(path);
    files.emplace_back(path, c.readError[0] ? "larger than 8 MB" : "");
  }
  files.emplace_back("/dev/zero", "");
  for (const auto& [path, tooLarge] : files) {
    SCOPED_TRACE(path);
    std::string bytes = "old";
    const TWholeFileRead read = ReadWholeFile(path, bytes);
    EXPECT_EQ(read, tooLarge[0] ? TWholeFileRead::TooLarge : TWholeFileRead::Unreadable);
    EXPECT_EQ(bytes, "");

    TDbf table;
    table.SetTableName(path);
    try {
      table.Open();
      ADD_FAILURE() << "a table was opened";
    } catch (const TDbfError& e) {
      EXPECT_EQ(std::string(e.what()), path + ": " + (tooLarge[0] ? "the file is larger than 8 MB" : "cannot open the file"));
    }

    LoadDictionary(path);
    EXPECT_FALSE(DictionaryLoaded());
  }
}

TEST(WholeFileRead, RegularFilesUpToTheLimit) {
  TTempFolder folder;
  const std::string path = folder.File("ok.txt");
  const std::string content = std::string(8u << 20, 'a');
  PutFile(path, content);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), TWholeFileRead::Done);
  EXPECT_TRUE(bytes == content);
  PutFile(path, "");
  EXPECT_EQ(ReadWholeFile(path, bytes), TWholeFileRead::Done);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(folder.File("missing.txt"), bytes), TWholeFileRead::Missing);
  EXPECT_EQ(ReadWholeFile(folder.Dir().string(), bytes), TWholeFileRead::Unreadable);
}

// Scratch files left over by earlier failures, on every name a scratch file may take: the
// writes still succeed, and the leftovers (which might be another program's) stay as they are.
TEST(ScratchFile, EveryNameTakenIsNoObstacle) {
  TTempFolder folder;
  TakeEveryScratchName(folder, "stale");
  const std::string existing = folder.File("old.toothedbelt_dat"), fresh = folder.File("new.toothedbelt_dat");
  PutFile(existing, "[Notes]\r\nx=1\r\n");
  state.ResetInputs();
  WriteDataFile(state, existing, "Привод");
  WriteDataFile(state, fresh, "");
  EXPECT_TRUE(Cp1251FileText(existing).starts_with("[Notes]\r\nx=1\r\n[SubjectCalc]\r\nS1=Привод\r\n[IniData]\r\n"));
  EXPECT_TRUE(FileBytes(fresh).starts_with("[IniData]\r\nreP1="));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), {}), 0x10000 + 2);
  EXPECT_EQ(FileBytes(folder.File("~tb1234.tmp")), "stale");
}

}  // namespace
