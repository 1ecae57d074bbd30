// The library as a host sees it before any run: exports, resources, version, dependencies.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/TextUtils.h"

namespace {

// The library is loaded once for the whole suite and then read in memory as a mapped image. If
// loading failed, the fatal assertion in SetUp skips each test body, so the tests may use the
// handle without checking it.
class LibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Library = LoadLibraryW(L"Torv_ToothedBeltW.dll"); }
  static void TearDownTestSuite() { FreeLibrary(Library); }
  void SetUp() override { ASSERT_NE(Library, nullptr) << "LoadLibrary error " << GetLastError(); }

  template <class T>
  static const T* At(DWORD rva) {
    // A module handle is the base address of the mapped image, so a relative virtual address is
    // simply added to it. This would not hold for the raw file on disk, where sections lie at
    // other offsets.
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(Library) + rva);
  }
  // The headers of this process's kind: PE32 in the 32-bit build, PE32+ in the 64-bit one.
  static const IMAGE_NT_HEADERS& Headers() { return *At<IMAGE_NT_HEADERS>(DWORD(At<IMAGE_DOS_HEADER>(0)->e_lfanew)); }
  static const IMAGE_DATA_DIRECTORY& Directory(int index) { return Headers().OptionalHeader.DataDirectory[index]; }

  static inline HMODULE Library = nullptr;
};

// A host loads only a library of its own kind: i386 beside 32-bit hosts, x86-64 beside 64-bit ones.
TEST_F(LibraryTest, IsBuiltForTheMachineOfItsHost) {
#ifdef _WIN64
  // The test is compiled for one kind of process and can load only a library of that kind, so the
  // expected machine follows from its own build.
  EXPECT_EQ(Headers().FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(Headers().OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
#else
  EXPECT_EQ(Headers().FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(Headers().OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
#endif
  EXPECT_TRUE(Headers().FileHeader.Characteristics & IMAGE_FILE_DLL);
}

TEST_F(LibraryTest, ExportsExactlyTheTwoEntryPointsByNameAndOrdinal) {
  const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
  std::vector<std::string> names;
  // AddressOfNames leads to an array whose elements are themselves relative addresses, hence At
  // twice: once for the array and once for each name.
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.emplace_back(At<char>(At<DWORD>(exports->AddressOfNames)[i]));
  // The linker keeps export names sorted for the loader's search, so this order is alphabetical
  // and says nothing about the ordinals.
  EXPECT_EQ(names, (std::vector<std::string>{"KeltRun_ToothedBeltCalc", "Run_ToothedBeltCalc"}));

  const FARPROC keltRun = GetProcAddress(Library, "KeltRun_ToothedBeltCalc");
  const FARPROC run = GetProcAddress(Library, "Run_ToothedBeltCalc");
  ASSERT_NE(keltRun, nullptr);
  ASSERT_NE(run, nullptr);
  EXPECT_NE(keltRun, run);
  // GetProcAddress takes an ordinal in place of the name pointer. Hosts may bind by number, so 1
  // and 2 must stay with their functions.
  EXPECT_EQ(GetProcAddress(Library, MAKEINTRESOURCEA(1)), keltRun);
  EXPECT_EQ(GetProcAddress(Library, MAKEINTRESOURCEA(2)), run);
  EXPECT_EQ(exports->Base, 1u);
  // Together with the base of 1 this rules out further exports that have an ordinal but no name.
  EXPECT_EQ(exports->NumberOfFunctions, 2u);
}

TEST_F(LibraryTest, NeedsNoMinGwRuntimeBesideIt) {
  const IMAGE_DATA_DIRECTORY& imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  // The import table carries no count; it ends with a zeroed descriptor, whose Name of 0 stops the
  // loop.
  for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(imports.VirtualAddress); entry->Name; ++entry) {
    const std::string dll = At<char>(entry->Name);
    // Only the stem of each name is searched for, because the actual file names add suffixes to
    // it.
    for (const char* runtime : {"libgcc", "libstdc++", "libwinpthread"})
      EXPECT_EQ(dll.find(runtime), std::string::npos) << dll;
  }
}

TEST_F(LibraryTest, StringResourcesHoldTheLibraryTexts) {
  // The include expands to one row per library text, so a text added there is checked here without
  // further work.
  const struct {
    unsigned id;
    std::string text;
  } texts[] = {
#define LIBRARY_TEXT(name, id, text) {id, text},
#include "host/LibraryTexts.inc"
#undef LIBRARY_TEXT
  };
  for (const auto& t : texts) {
    const wchar_t* resource = nullptr;
    // With a buffer size of 0 LoadStringW copies nothing and stores a pointer to the resource
    // itself. That text has no terminating zero, so the returned length is needed to build the
    // string.
    const int length = LoadStringW(Library, t.id, reinterpret_cast<LPWSTR>(&resource), 0);
    ASSERT_GT(length, 0) << t.id;
    EXPECT_EQ(WideToCp1251(std::wstring(resource, std::size_t(length))), t.text) << t.id;
  }
}

TEST_F(LibraryTest, VersionInformationNamesTheLibrary) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(Library, path, MAX_PATH);
  // The size is 0 when the library has no version resource, and the empty vector then stops the
  // test before anything is read.
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, DWORD(info.size()), info.data()));
  const auto value = [&](const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041904E3\\") + name;
    return VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) && text
               ? std::wstring(text)
               : std::wstring(L"<none>");
  };
  EXPECT_EQ(value(L"OriginalFilename"), L"Torv_ToothedBeltW.dll");
  EXPECT_EQ(value(L"FileVersion"), L"5.1.0.0");
  EXPECT_EQ(value(L"FileDescription"), L"Расчет зубчато-ременной передачи");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  // The high word holds the major number and the low word the minor one, so 5.1 is 0x00050001.
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD((5u << 16) | 1u));
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
}

TEST_F(LibraryTest, CarriesTheCommonControlsManifest) {
  // Type 24 is RT_MANIFEST, and 2 is the manifest id for a DLL; an executable would carry its
  // manifest under 1.
  const HRSRC manifest = FindResourceW(Library, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  // The resource bytes are not zero-terminated, so the length comes from SizeofResource.
  const std::string text(static_cast<const char*>(LockResource(LoadResource(Library, manifest))),
                         SizeofResource(Library, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  // An assembly of another architecture would keep the loader from finding common controls at all.
  EXPECT_NE(text.find("processorArchitecture=\"*\""), std::string::npos);
}

}  // namespace
