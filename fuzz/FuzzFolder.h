#pragma once
// A scratch folder for one fuzzing process: fuzzed bytes become the files the readers open.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
