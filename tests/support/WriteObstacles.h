#pragma once
// What makes a write fail natively: a disk with little room left, a folder where every scratch name
// the whole-file writer may take is taken.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

#include "tests/support/TempFolder.h"

// A file-size limit for this process, as a disk with that much room left; the signal the limit
// raises is ignored so that the write itself fails, as it does on a full disk.
class TDiskRoom {
 public:
  explicit TDiskRoom(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TDiskRoom() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldSignal);
  }
  TDiskRoom(const TDiskRoom&) = delete;
  TDiskRoom& operator=(const TDiskRoom&) = delete;

 private:
  rlimit FOld{};
  void (*FOldSignal)(int) = nullptr;
};

// Every name "~tbXXXX.tmp" in the folder, each holding the text given: the writer can make no
// scratch file there and writes over the file itself.
inline void TakeEveryScratchName(const TTempFolder& folder, const std::string& content) {
  char name[16];
  for (unsigned n = 0; n <= 0xFFFF; ++n) {
    std::snprintf(name, sizeof name, "~tb%04X.tmp", n);
    std::ofstream(folder.File(name)) << content;
  }
}
