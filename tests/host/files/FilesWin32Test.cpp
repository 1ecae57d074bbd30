// Saving and reading under Windows (Wine) where the profile functions of Windows succeed: a file
// another program holds open sharing it, a target path at the path limit, a file's attributes,
// and a Unicode file the profile functions wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "i18n/text/TextUtils.h"
#include "tests/support/TempFolder.h"

namespace {

struct THandle {
  HANDLE h;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

std::wstring Wide(const std::string& path) { return Cp1251ToWide(path); }

std::wstring ProfileString(const std::string& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(section, key, L"<none>", value, 256, Wide(path).c_str());
  return value;
}

void SetExampleInputs() {
  ResetInputs();
  reP1 = 7.5;
  reW1 = 1450;
  inZ1 = 18;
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
    WriteDataFile(path, "Привод");
  }
  EXPECT_TRUE(FileBytes(path).starts_with(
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
      WriteDataFile(path, "другой");
      ADD_FAILURE() << "a locked file was taken for empty";
    } catch (const EProfileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_THROW(ReadDataFile(path), std::runtime_error);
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
    WriteDataFile(path, "первый");
    reP1 = 2.5;
    WriteDataFile(path, "второй");
    ResetInputs();
    ReadDataFile(path);
    EXPECT_EQ(strSubjectCalc, "второй\r\n");
    EXPECT_EQ(reP1, 2.5);
  }
}

// The replaced file keeps the attributes the engineer or the host gave it.
TEST(FilesWine, ReplacingKeepsTheFilesAttributes) {
  TTempFolder folder;
  const std::string path = folder.File("hidden.toothedbelt_dat");
  PutFile(path, "[Host]\r\nx=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  SetExampleInputs();
  WriteDataFile(path, "Привод");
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

  ResetInputs();
  ReadDataFile(path);
  EXPECT_EQ(strSubjectCalc, "Привод ленточного конвейера\r\nЁлка\r\n");
  EXPECT_EQ(reP1, 5.5);
  EXPECT_EQ(inZ1, 21);

  reW1 = 960;
  WriteDataFile(path, "Редуктор");
  EXPECT_EQ(FileBytes(path).substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(ProfileString(path, L"SubjectCalc", L"S1"), L"Редуктор");
  EXPECT_EQ(ProfileString(path, L"IniData", L"reW1"), L"960.000");
}

}  // namespace
