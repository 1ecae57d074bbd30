// The library as a host sees it before any run: exports, resources, version, dependencies.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "i18n/text/TextUtils.h"

namespace {

// A library image mapped at its sections' addresses, of either kind (PE32 or PE32+) whatever the
// kind of this process: the loaded library, or a file mapped as an image resource.
class TImage {
 public:
  explicit TImage(const void* base) : FBase(static_cast<const BYTE*>(base)) {}

  template <class T>
  const T* At(DWORD rva) const {
    return reinterpret_cast<const T*>(FBase + rva);
  }
  // Up to the optional header's magic both kinds of header are laid out alike.
  const IMAGE_FILE_HEADER& FileHeader() const { return Nt<IMAGE_NT_HEADERS32>().FileHeader; }
  WORD Magic() const { return Nt<IMAGE_NT_HEADERS32>().OptionalHeader.Magic; }
  const IMAGE_DATA_DIRECTORY& Directory(int index) const {
    return Magic() == IMAGE_NT_OPTIONAL_HDR64_MAGIC ? Nt<IMAGE_NT_HEADERS64>().OptionalHeader.DataDirectory[index]
                                                    : Nt<IMAGE_NT_HEADERS32>().OptionalHeader.DataDirectory[index];
  }
  const IMAGE_EXPORT_DIRECTORY& Exports() const {
    return *At<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
  }
  // Every exported name with its ordinal, in the table's order.
  std::vector<std::pair<std::string, DWORD>> NamedOrdinals() const {
    std::vector<std::pair<std::string, DWORD>> named;
    for (DWORD i = 0; i < Exports().NumberOfNames; ++i)
      named.emplace_back(At<char>(At<DWORD>(Exports().AddressOfNames)[i]),
                         Exports().Base + At<WORD>(Exports().AddressOfNameOrdinals)[i]);
    return named;
  }
  std::vector<std::string> ImportedLibraries() const {
    std::vector<std::string> libraries;
    for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress);
         entry->Name; ++entry)
      libraries.emplace_back(At<char>(entry->Name));
    return libraries;
  }

 private:
  template <class THeaders>
  const THeaders& Nt() const {
    return *At<THeaders>(DWORD(At<IMAGE_DOS_HEADER>(0)->e_lfanew));
  }

  const BYTE* FBase;
};

const char* const MinGwRuntimes[] = {"libgcc", "libstdc++", "libwinpthread"};

class LibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Library = LoadLibraryW(L"Torv_ToothedBeltW.dll"); }
  static void TearDownTestSuite() { FreeLibrary(Library); }
  void SetUp() override { ASSERT_NE(Library, nullptr) << "LoadLibrary error " << GetLastError(); }

  static const TImage& Image() {
    static const TImage image(Library);
    return image;
  }
  template <class T>
  static const T* At(DWORD rva) {
    return Image().At<T>(rva);
  }
  // The headers of this process's kind: PE32 in the 32-bit build, PE32+ in the 64-bit one.
  static const IMAGE_NT_HEADERS& Headers() { return *At<IMAGE_NT_HEADERS>(DWORD(At<IMAGE_DOS_HEADER>(0)->e_lfanew)); }
  static const IMAGE_DATA_DIRECTORY& Directory(int index) { return Image().Directory(index); }

  static inline HMODULE Library = nullptr;
};

// A host loads only a library of its own kind: i386 beside 32-bit hosts, x86-64 beside 64-bit ones.
TEST_F(LibraryTest, IsBuiltForTheMachineOfItsHost) {
#ifdef _WIN64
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
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.emplace_back(At<char>(At<DWORD>(exports->AddressOfNames)[i]));
  EXPECT_EQ(names, (std::vector<std::string>{"KeltRun_ToothedBeltCalc", "Run_ToothedBeltCalc"}));

  const FARPROC keltRun = GetProcAddress(Library, "KeltRun_ToothedBeltCalc");
  const FARPROC run = GetProcAddress(Library, "Run_ToothedBeltCalc");
  ASSERT_NE(keltRun, nullptr);
  ASSERT_NE(run, nullptr);
  EXPECT_NE(keltRun, run);
  EXPECT_EQ(GetProcAddress(Library, MAKEINTRESOURCEA(1)), keltRun);
  EXPECT_EQ(GetProcAddress(Library, MAKEINTRESOURCEA(2)), run);
  EXPECT_EQ(exports->Base, 1u);
  EXPECT_EQ(exports->NumberOfFunctions, 2u);
}

TEST_F(LibraryTest, NeedsNoMinGwRuntimeBesideIt) {
  for (const std::string& dll : Image().ImportedLibraries())
    for (const char* runtime : MinGwRuntimes) EXPECT_EQ(dll.find(runtime), std::string::npos) << dll;
}

// The two files an engineer installs, one per kind of host, as the files of both trees: whichever
// tree runs this, the other tree's library is checked as well. Mapped as image resources, which a
// process of either kind may do with a library of either kind.
TEST(LibraryFiles, BothBuildsHoldTheSameEntryPointsForTheirMachine) {
  const struct {
    const char* variable;   // the file's path, from the test's environment
    WORD machine, magic;
  } files[] = {{"TB_WIN32_LIBRARY", IMAGE_FILE_MACHINE_I386, IMAGE_NT_OPTIONAL_HDR32_MAGIC},
               {"TB_WIN64_LIBRARY", IMAGE_FILE_MACHINE_AMD64, IMAGE_NT_OPTIONAL_HDR64_MAGIC}};
  const bool required = std::getenv("TB_CROSS_CHECK_REQUIRED") != nullptr;
  for (const auto& file : files) {
    SCOPED_TRACE(file.variable);
    const char* path = std::getenv(file.variable);
    ASSERT_NE(path, nullptr);
    if (!std::filesystem::exists(path)) {
      if (required) ADD_FAILURE() << path << " is not built";
      else std::printf("skipped, not built: %s\n", path);
      continue;
    }
    const HMODULE mapped = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(mapped, nullptr) << path << ": error " << GetLastError();
    // The handle of a resource mapping marks its low bits.
    const TImage image(reinterpret_cast<const void*>(reinterpret_cast<ULONG_PTR>(mapped) & ~ULONG_PTR(3)));
    EXPECT_EQ(image.FileHeader().Machine, file.machine);
    EXPECT_EQ(image.Magic(), file.magic);
    EXPECT_TRUE(image.FileHeader().Characteristics & IMAGE_FILE_DLL);
    EXPECT_EQ(image.NamedOrdinals(), (std::vector<std::pair<std::string, DWORD>>{{"KeltRun_ToothedBeltCalc", 1},
                                                                                 {"Run_ToothedBeltCalc", 2}}));
    EXPECT_EQ(image.Exports().NumberOfFunctions, 2u);
    const std::vector<std::string> imports = image.ImportedLibraries();
    EXPECT_FALSE(imports.empty());
    for (const std::string& dll : imports)
      for (const char* runtime : MinGwRuntimes) EXPECT_EQ(dll.find(runtime), std::string::npos) << dll;
    FreeLibrary(mapped);
  }
}

TEST_F(LibraryTest, StringResourcesHoldTheLibraryTexts) {
  const struct {
    unsigned id;
    std::string text;
  } texts[] = {
#define LIBRARY_TEXT(name, id, text) {id, text},
#include "host/texts/LibraryTexts.inc"
#undef LIBRARY_TEXT
  };
  for (const auto& t : texts) {
    const wchar_t* resource = nullptr;
    const int length = LoadStringW(Library, t.id, reinterpret_cast<LPWSTR>(&resource), 0);
    ASSERT_GT(length, 0) << t.id;
    EXPECT_EQ(WideToUtf8(std::wstring(resource, std::size_t(length))), t.text) << t.id;
  }
}

TEST_F(LibraryTest, VersionInformationNamesTheLibrary) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(Library, path, MAX_PATH);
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
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD((5u << 16) | 1u));
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
}

TEST_F(LibraryTest, CarriesTheCommonControlsManifest) {
  const HRSRC manifest = FindResourceW(Library, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(Library, manifest))),
                         SizeofResource(Library, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  // An assembly of another architecture would keep the loader from finding common controls at all.
  EXPECT_NE(text.find("processorArchitecture=\"*\""), std::string::npos);
}

}  // namespace
