// Saving and reading under Windows (Wine) where the profile functions of Windows succeed: a file
// another program holds open sharing it, a target path at the path limit, a file's attributes,
// a Unicode file the profile functions wrote; and every documented failure of the replace.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "i18n/text/TextUtils.h"
#include "i18n/text/WholeFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnicodeBytes.h"

namespace {

TCalcState state;

struct THandle {
  HANDLE h;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

std::wstring Wide(const std::string& path) { return Utf8ToWide(path); }

std::wstring ProfileString(const std::string& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(section, key, L"<none>", value, 256, Wide(path).c_str());
  return value;
}

void SetExampleInputs() {
  state.ResetInputs();
  state.reP1 = 7.5;
  state.reW1 = 1450;
  state.inZ1 = 18;
}

// Another program holds the file open for reading and writing and shares both: the profile
// writer of Windows writes it, and so does saving here; a program that shares nothing stops both.
TEST(FilesWine, FileHeldOpenWithSharingIsWrittenLikeTheProfileWriterDoes) {
  TTempFolder folder;
  const std::string path = folder.File("held.toothedbelt_dat");
  PutFile(path, "[Host]\r\nx=1\r\n");
  SetExampleInputs();
  {
    THandle other{CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    ASSERT_NE(other.h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Host", L"y", L"2", Wide(path).c_str())) << "the Windows writer";
    WriteDataFile(state, path, "Привод");
  }
  EXPECT_TRUE(Cp1251FileText(path).starts_with(
      "[Host]\r\nx=1\r\ny=2\r\n[SubjectCalc]\r\nS1=Привод\r\n[IniData]\r\nreP1=7.500\r\nreW1=1450.000\r\n"))
      << FileBytes(path);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Dir()))
    EXPECT_EQ(entry.path().filename().string(), "held.toothedbelt_dat") << "a scratch file stayed";

  const std::string before = FileBytes(path);
  {
    THandle locked{CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr)};
    ASSERT_NE(locked.h, INVALID_HANDLE_VALUE);
    try {
      WriteDataFile(state, path, "другой");
      ADD_FAILURE() << "a locked file was taken for empty";
    } catch (const TProfileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_THROW(ReadDataFile(state, path), std::runtime_error);
  }
  EXPECT_EQ(FileBytes(path), before);
}

// Folders of that length (made through the long form of the path: deeper than the folder limit).
std::string DeepFolder(const TTempFolder& folder, std::size_t length) {
  std::string dir = folder.Dir().string();
  while (dir.size() < length) {
    dir += "\\" + std::string(std::min<std::size_t>(40, length - dir.size() - 1), 'd');
    EXPECT_TRUE(CreateDirectoryW(Wide("\\\\?\\" + dir).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        << dir;
  }
  return dir;
}

// Targets of the 259 characters the library accepts, with a long name or a name of one letter in
// a folder of 257 characters: saved, replaced and read back.
TEST(FilesWine, TargetsAtThePathLimitAreSavedAndReplaced) {
  TTempFolder folder;
  for (const std::size_t dirLength : {std::size_t{230}, std::size_t{257}}) {
    const std::string dir = DeepFolder(folder, dirLength);
    const std::string path = dir + "\\" + std::string(258 - dir.size(), 'f');
    const std::size_t length = path.size();
    ASSERT_EQ(length, 259u);
    SCOPED_TRACE(dirLength);
    SetExampleInputs();
    WriteDataFile(state, path, "первый");
    state.reP1 = 2.5;
    WriteDataFile(state, path, "второй");
    state.ResetInputs();
    ReadDataFile(state, path);
    EXPECT_EQ(state.strSubjectCalc, "второй\r\n");
    EXPECT_EQ(state.reP1, 2.5);
  }
}

// The replaced file keeps the attributes the engineer or the host gave it.
TEST(FilesWine, ReplacingKeepsTheFilesAttributes) {
  TTempFolder folder;
  const std::string path = folder.File("hidden.toothedbelt_dat");
  PutFile(path, "[Host]\r\nx=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  SetExampleInputs();
  WriteDataFile(state, path, "Привод");
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << std::hex << attributes;
  EXPECT_EQ(ProfileString(path, L"IniData", L"reP1"), L"7.500");
}

// A data file the profile functions of Windows wrote as UTF-16 reads through the library, and
// the library's save keeps it Unicode for them.
TEST(FilesWine, UnicodeFileOfTheProfileFunctionsReadsAndStaysUnicode) {
  TTempFolder folder;
  const std::string path = folder.File("unicode.toothedbelt_dat");
  PutFile(path, "\xFF\xFE");   // the profile functions keep the encoding a file has
  const std::wstring file = Wide(path);
  ASSERT_TRUE(WritePrivateProfileStringW(L"SubjectCalc", L"S1", L"Привод ленточного конвейера", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"SubjectCalc", L"S2", L"Ёлка", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"IniData", L"reP1", L"5.500", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"IniData", L"inZ1", L"21", file.c_str()));
  ASSERT_EQ(FileBytes(path).substr(0, 4), std::string("\xFF\xFE[\0", 4)) << "the file is not UTF-16";

  state.ResetInputs();
  ReadDataFile(state, path);
  EXPECT_EQ(state.strSubjectCalc, "Привод ленточного конвейера\r\nЁлка\r\n");
  EXPECT_EQ(state.reP1, 5.5);
  EXPECT_EQ(state.inZ1, 21);

  state.reW1 = 960;
  WriteDataFile(state, path, "Редуктор");
  EXPECT_EQ(FileBytes(path).substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(ProfileString(path, L"SubjectCalc", L"S1"), L"Редуктор");
  EXPECT_EQ(ProfileString(path, L"IniData", L"reW1"), L"960.000");
}

// A foreign section with characters beyond Windows-1251, in each Unicode encoding, saved over by
// the library: the profile functions of Windows read the foreign key back equal.
TEST(FilesWine, ForeignKeyOfAUnicodeFileReadsBackEqualAfterASave) {
  const std::u16string host = u"[Host]\r\nName=日本 Ωμέγα \U0001F600 Привод\r\n";
  const std::u8string host8 = u8"[Host]\r\nName=日本 Ωμέγα \U0001F600 Привод\r\n";
  const std::wstring expected = L"日本 Ωμέγα \U0001F600 Привод";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16 little-endian", "\xFF\xFE" + Utf16Bytes(host, false)},
      {"UTF-16 big-endian", "\xFE\xFF" + Utf16Bytes(host, true)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf8Bytes(host8)},
  };
  TTempFolder folder;
  const std::string path = folder.File("foreign.toothedbelt_dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(path, c.bytes);
    ASSERT_EQ(ProfileString(path, L"Host", L"Name"), expected) << "the profile functions read the file before";
    SetExampleInputs();
    WriteDataFile(state, path, "Привод");
    EXPECT_TRUE(FileBytes(path).starts_with(c.bytes));
    EXPECT_EQ(ProfileString(path, L"Host", L"Name"), expected);
    EXPECT_EQ(ProfileString(path, L"IniData", L"reP1"), L"7.500");
  }
}

// ---- The replace failing as Windows documents it can ----

// What a failing replace leaves, set by each case; the fake replace does it.
struct TReplaceFailure {
  DWORD error = 0;
  bool removeTarget = false;     // the old file is gone (no backup name taken)
  bool moveToBackup = false;     // the old file stands under the backup name
  bool holdReplacement = false;  // the new file cannot be moved (held open, no delete sharing)
  bool holdBackup = false;       // the backup cannot be moved back
  bool folderAtTarget = false;   // something else took the file's name
  bool removeBackup = false;     // the old file's backup is gone too
};
TReplaceFailure Failure;
std::vector<HANDLE> Held;

BOOL WINAPI FailingReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD, LPVOID, LPVOID) {
  const auto hold = [](LPCWSTR path) {
    Held.push_back(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  };
  if (Failure.removeTarget) DeleteFileW(replaced);
  if (Failure.moveToBackup) MoveFileW(replaced, backup);
  if (Failure.holdReplacement) hold(replacement);
  if (Failure.holdBackup) hold(backup);
  if (Failure.removeBackup) DeleteFileW(backup);
  if (Failure.folderAtTarget) CreateDirectoryW(replaced, nullptr);
  SetLastError(Failure.error);
  return FALSE;
}

class ReplaceFailures : public ::testing::Test {
 protected:
  void SetUp() override { before = SetReplaceFileFunction(&FailingReplace); }
  void TearDown() override {
    SetReplaceFileFunction(before);
    for (HANDLE h : Held) CloseHandle(h);
    Held.clear();
  }
  // Saves "новый" over a file holding "старый"; what the engineer is told, empty when nothing.
  std::string Save(const TReplaceFailure& failure) {
    Failure = failure;
    PutFile(path, oldBytes);
    SetExampleInputs();
    try {
      WriteDataFile(state, path, "новый");
    } catch (const TProfileWriteError& e) {
      return e.what();
    }
    return {};
  }
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Dir())) names.push_back(entry.path().filename().string());
    return names;
  }

  TReplaceFileFunction before = nullptr;
  TTempFolder folder;
  const std::string path = folder.File("drive.toothedbelt_dat");
  const std::string oldBytes = Utf8ToCp1251("[SubjectCalc]\r\nS1=старый\r\n").Bytes;
  const std::string newBytes = Utf8ToCp1251("[SubjectCalc]\r\nS1=новый\r\n[IniData]\r\nreP1=7.500\r\nreW1=1450.000\r\n"
                                            "inBeltType=1\r\ninRollersInside=0\r\ninRollerOutside=0\r\nreKd=1.000\r\nreU=0.000\r\ninZ1=18\r\n").Bytes;
  const std::string oldKept = "Файл " + path + " не удалось заменить: в нём остались прежние данные, новые данные не записаны.";
};

// Each documented failure, with the files where Windows leaves them: the file ends with the new
// content (then nothing is said) or the old one (then the engineer is told so).
TEST_F(ReplaceFailures, TheFileEndsWithTheNewContentOrTheOldOneAndTheEngineerIsToldWhich) {
  const struct {
    const char* what;
    TReplaceFailure failure;
    bool endsNew;
  } cases[] = {
      {"cannot remove the old file: both stand as they were", {ERROR_UNABLE_TO_REMOVE_REPLACED}, false},
      {"cannot move the new file, with a backup name: both keep their names", {ERROR_UNABLE_TO_MOVE_REPLACEMENT}, false},
      {"cannot move the new file, without a backup: the old file is gone",
       {ERROR_UNABLE_TO_MOVE_REPLACEMENT, true}, true},
      {"the old file moved to the backup, the new one did not move", {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true}, true},
      {"the same, and the new file is held open: the old one goes back",
       {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true, true}, false},
      {"the old file gone, the new one held open: the content is written afresh",
       {ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, false, true}, true},
      {"both held open: the content is written afresh", {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true, true, true}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told = Save(c.failure);
    for (HANDLE h : Held) CloseHandle(h);
    Held.clear();
    EXPECT_EQ(FileBytes(path), c.endsNew ? newBytes : oldBytes);
    EXPECT_EQ(told, c.endsNew ? "" : oldKept);
    // A file another program held open cannot be deleted: only then may it stay.
    if (!c.failure.holdReplacement && !c.failure.holdBackup) {
      EXPECT_EQ(FolderFiles(), std::vector<std::string>{"drive.toothedbelt_dat"}) << "a scratch or backup file stayed";
    }
  }
}

// When neither content can be put under the file's name (something else took it), both stay
// beside it and the message says where; the files named hold the old and the new content.
TEST_F(ReplaceFailures, WhenNeitherCanBePutBackTheMessageNamesWhereEachContentIs) {
  const std::string told = Save({ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true, false, false, true});
  const std::string prefix = "Файл " + path + " не удалось заменить: его прежние данные остались в файле ",
                    middle = ", новые данные записаны в файл ";
  ASSERT_TRUE(told.starts_with(prefix)) << told;
  const std::size_t at = told.find(middle);
  ASSERT_NE(at, std::string::npos) << told;
  const std::string oldCopy = told.substr(prefix.size(), at - prefix.size());
  const std::string newCopy = told.substr(at + middle.size(), told.size() - at - middle.size() - 1);
  EXPECT_EQ(told.back(), '.');
  EXPECT_EQ(FileBytes(oldCopy), oldBytes) << oldCopy;
  EXPECT_EQ(FileBytes(newCopy), newBytes) << newCopy;
  EXPECT_EQ(FolderFiles().size(), 3u);
}

// The old content gone with its backup, a folder in the file's place: the message names only the
// copy that is there, and says the old content is lost.
TEST_F(ReplaceFailures, ACopyThatIsGoneIsNeverNamed) {
  const std::string told = Save({ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true, false, false, true, true});
  const std::string prefix = "Файл " + path + " не удалось заменить: его прежние данные утрачены, новые данные записаны в файл ";
  ASSERT_TRUE(told.starts_with(prefix)) << told;
  const std::string newCopy = told.substr(prefix.size(), told.size() - prefix.size() - 1);
  EXPECT_FALSE(newCopy.empty());
  EXPECT_EQ(FileBytes(newCopy), newBytes) << newCopy;
  EXPECT_EQ(told.find(" , "), std::string::npos) << told;
}

// The real replace, with the backup name it is now given, leaves no backup behind.
TEST(FilesWine, ReplacingLeavesNoBackupBehind) {
  TTempFolder folder;
  const std::string path = folder.File("plain.toothedbelt_dat");
  PutFile(path, "[Host]\r\nx=1\r\n");
  SetExampleInputs();
  WriteDataFile(state, path, "Привод");
  EXPECT_EQ(ProfileString(path, L"Host", L"x"), L"1");
  EXPECT_EQ(ProfileString(path, L"IniData", L"reP1"), L"7.500");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Dir())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"plain.toothedbelt_dat"});
}

}  // namespace
