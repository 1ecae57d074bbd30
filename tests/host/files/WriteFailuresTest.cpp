// Saving when the disk is full or the file changed since it was read: the engineer is told through
// the write error, and the good file that was there before is never left half-written.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteObstacles.h"

namespace {

TCalcState state;

void SetInputs() {
  state.ResetInputs();
  state.reP1 = 5;
  state.reW1 = 1000;
  state.reU = 2;
  state.inZ1 = 20;
}

// Data and exchange files written again over a good earlier one, with less room left than either.
TEST(FullDisk, WriteFailsAndTheEarlierFileStaysWhole) {
  const std::pair<const char*, void (*)(const std::string&)> cases[] = {
      {"data file", [](const std::string& path) { WriteDataFile(state, path, "Привод"); }},
      {"exchange file", [](const std::string& path) { WriteExchangeFile(state, path); }},
  };
  for (const auto& [name, write] : cases) {
    SCOPED_TRACE(name);
    TTempFolder folder;
    const std::string path = folder.File("drive.toothedbelt_dat");
    SetInputs();
    write(path);
    const std::string good = FileBytes(path);
    ASSERT_GT(good.size(), 100u);

    state.reP1 = 7;
    {
      TDiskRoom room(100);
      try {
        write(path);
        ADD_FAILURE() << "a write beyond the room was reported as done";
      } catch (const TProfileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
      }
    }
    EXPECT_EQ(FileBytes(path), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir()), {}), 1) << "a scratch file stayed";
  }
}

// Finishing a run whose host keeps its inputs in the exchange file, with room for the exchange data
// alone but not for the data sections behind it: the earlier file stays whole, not half written.
TEST(FullDisk, FinishWritesTheExchangeFileOnceOrNotAtAll) {
  TTempFolder folder;
  const std::string path = folder.File("toothedbelt.tas"), alone = folder.File("alone.tas");
  SetInputs();
  WriteExchangeFile(state, path, "Привод");
  WriteExchangeFile(state, alone);
  const std::string good = FileBytes(path);
  const auto exchangeOnly = FileBytes(alone).size();
  std::filesystem::remove(alone);
  ASSERT_LT(exchangeOnly + 50, good.size());

  state.reP1 = 7;
  {
    TDiskRoom room(exchangeOnly + 50);
    EXPECT_THROW(WriteExchangeFile(state, path, "Привод"), TProfileWriteError);
  }
  EXPECT_EQ(FileBytes(path), good);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Dir()), {}), 1) << "a scratch file stayed";
}

// Another program replaced the file after the engineer read it: saving keeps what the new file
// holds besides the inputs, and a replacement that cannot be written is left as it is.
TEST(ReplacedFile, SavingKeepsTheNewFilesOtherSections) {
  TTempFolder folder;
  const std::string path = folder.File("drive.toothedbelt_dat");
  SetInputs();
  WriteDataFile(state, path, "Привод");
  ReadDataFile(state, path);

  PutCp1251File(path, "[Notes]\r\nBy=другая программа\r\n[IniData]\r\nreP1=9.000\r\n");
  WriteDataFile(state, path, state.strSubjectCalc);
  const TProfileFile saved = TProfileFile::Load(path);
  EXPECT_EQ(saved.ReadString("Notes", "By", ""), "другая программа");
  EXPECT_EQ(saved.ReadString("IniData", "reP1", ""), "5.000");
  EXPECT_EQ(saved.ReadString("SubjectCalc", "S1", ""), "Привод");

  // Replaced by a folder of the same name.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_THROW(WriteDataFile(state, path, state.strSubjectCalc), TProfileWriteError);
  EXPECT_THROW(WriteExchangeFile(state, path), TProfileWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
