#pragma once
// Counts the opens of the files of one folder, as the system reports them (Linux inotify): how
// often a run reads a file, without a hook in the program. Natively only.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

class TFileOpens {
 public:
  explicit TFileOpens(const std::filesystem::path& folder) : FHandle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (FHandle >= 0) FWatching = inotify_add_watch(FHandle, folder.c_str(), IN_OPEN) >= 0;
  }
  ~TFileOpens() {
    if (FHandle >= 0) close(FHandle);
  }
  TFileOpens(const TFileOpens&) = delete;
  TFileOpens& operator=(const TFileOpens&) = delete;

  bool Watching() const { return FWatching; }

  // The opens of each file since the watch began or since the last call; a lost event counts as an
  // open of "(lost)". The system queues an event before the open returns, so none is still to come.
  std::map<std::string, int> Take() {
    std::map<std::string, int> opens;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t got = read(FHandle, buffer, sizeof buffer);
      if (got <= 0) break;
      for (const char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_Q_OVERFLOW) ++opens["(lost)"];
        else if ((event->mask & IN_OPEN) && event->len > 0) ++opens[event->name];
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens;
  }

 private:
  int FHandle;
  bool FWatching = false;
};
