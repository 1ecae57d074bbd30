#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"

class TTempFolder {
 public:
  TTempFolder() {
    FPath = std::filesystem::temp_directory_path() / ("tb_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(FPath);
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::filesystem::path Dir() const { return FPath; }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

// A UTF-8 path as the program names files; Windows takes it as UTF-16.
inline std::filesystem::path Utf8Path(const std::string& fileName) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ToWide(fileName));
#else
  return std::filesystem::path(fileName);
#endif
}

inline std::string FileBytes(const std::string& fileName) {
  std::ifstream in(Utf8Path(fileName), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutFile(const std::string& fileName, const std::string& bytes) {
  std::ofstream(Utf8Path(fileName), std::ios::binary) << bytes;
}

// The same for the files that keep Windows-1251: the text of the test, its bytes in the file.
inline std::string Cp1251FileText(const std::string& fileName) { return Cp1251ToUtf8(FileBytes(fileName)); }
inline void PutCp1251File(const std::string& fileName, const std::string& text) {
  PutFile(fileName, Utf8ToCp1251(text).Bytes);
}

// size bytes of one letter with a line break every 97: a content whose shifts and cuts show.
inline std::string LetterBytes(char letter, std::size_t size) {
  std::string bytes(size, letter);
  for (std::size_t i = 0; i < size; i += 97) bytes[i] = '\n';
  return bytes;
}

// True when this process can still write a file it made read-only (a superuser on Linux).
inline bool IgnoresReadOnly(const std::string& fileName) {
  return static_cast<bool>(std::ofstream(fileName, std::ios::binary | std::ios::app));
}
