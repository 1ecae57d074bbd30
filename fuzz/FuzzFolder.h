#pragma once
// A scratch folder for one fuzzing process: fuzzed bytes become the files the readers open.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <utility>

class TFuzzFolder {
 public:
  TFuzzFolder() {
    FPath = std::filesystem::temp_directory_path() / ("tb_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(FPath);
  }
  ~TFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;

  // The folder as the readers take it: ending with its separator.
  std::string Dir() const { return FPath.string() + "/"; }

 private:
  std::filesystem::path FPath;
};

inline void PutFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// One folder per table of a family, each holding the real tables but that one, which each run
// replaces with the fuzzed bytes; so that the fuzzer tells the tables apart and keeps a seed of each.
class TReplacedTableFolders {
 public:
  TReplacedTableFolders(std::string prefix, std::span<const char* const> names)
      : FPrefix(std::move(prefix)), FNames(names) {}

  // Folder k, ending with its separator.
  std::string Dir(std::size_t k) const { return FFolder.Dir() + FPrefix + std::to_string(k) + "/"; }
  std::size_t Count() const { return FNames.size(); }

  // The real tables of folder from into every folder (at the fuzzer's start).
  void CopyRealTables(const std::string& from) const {
    for (std::size_t k = 0; k < Count(); ++k) {
      std::filesystem::create_directories(Dir(k));
      for (const char* name : FNames)
        std::filesystem::copy_file(from + name, Dir(k) + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Table k of folder k replaced by the bytes; gives the folder.
  std::string Replace(std::size_t k, const std::uint8_t* data, std::size_t size) const {
    PutFile(Dir(k) + FNames[k], data, size);
    return Dir(k);
  }

 private:
  TFuzzFolder FFolder;
  std::string FPrefix;
  std::span<const char* const> FNames;
};
