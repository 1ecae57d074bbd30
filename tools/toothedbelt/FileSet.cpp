#include "tools/toothedbelt/FileSet.h"

#include <filesystem>
#include <system_error>

#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliOutput.h"
#include "i18n/text/WholeFile.h"

namespace {

namespace fs = std::filesystem;


struct TPlace {
  std::string Name, Staged, Backup;   // Backup: where the old file waits, empty when there was none
  bool Replaced = false;
};

// A name beside the others that nothing bears: "~name.new", "~name.new2", ...
std::string UnusedName(const std::string& folder, const std::string& base) {
  std::error_code error;
  for (int n = 1;; ++n) {
    const std::string name = base + (n > 1 ? std::to_string(n) : std::string());
    if (!fs::exists(fs::symlink_status(PathOf(folder + name), error))) return name;
  }
}

// What stops a file from taking the new content, before anything is written; empty when nothing.
std::string Obstacle(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(PathOf(path), error);
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) return "it is not a file";
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return "it is read-only";
  return {};
}

std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

}  // namespace

bool WriteFileSet(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                  std::ostream& err) {
  const std::string nothing = "; nothing is written to " + folder + '\n';
  for (const auto& [name, bytes] : files)
    if (const std::string why = Obstacle(folder + name); !why.empty()) {
      err << "toothedbelt: " << folder + name << " cannot be replaced: " << why << nothing;
      return false;
    }
  std::vector<TPlace> places;
  std::error_code error;
  const auto dropStaged = [&] {
    for (const TPlace& place : places) fs::remove(PathOf(folder + place.Staged), error);
  };
  for (const auto& [name, bytes] : files) {
    TPlace place{name, UnusedName(folder, "~" + name + ".new"), {}};
    const TWholeFileWrite written = WriteWholeFile(folder + place.Staged, bytes);
    if (written.Outcome != TWholeFileWrite::Written) {
      dropStaged();
      err << "toothedbelt: " << WholeFileWriteErrorWithReason(folder + place.Staged, written) << nothing;
      return false;
    }
    places.push_back(place);
  }

  // Every file staged: each old one steps aside to a backup name, the new one takes its place.
  std::size_t failed = places.size();
  std::error_code why;
  for (std::size_t i = 0; i < places.size() && failed == places.size(); ++i) {
    TPlace& place = places[i];
    const fs::path target = PathOf(folder + place.Name);
    if (fs::exists(fs::symlink_status(target, error))) {
      place.Backup = UnusedName(folder, "~" + place.Name + ".old");
      fs::rename(target, PathOf(folder + place.Backup), why);
      if (why) place.Backup.clear();
    }
    if (!why) fs::rename(PathOf(folder + place.Staged), target, why);
    if (why) failed = i;
    else place.Replaced = true;
  }
  if (failed == places.size()) {
    for (const TPlace& place : places)
      if (!place.Backup.empty()) fs::remove(PathOf(folder + place.Backup), error);
    return true;
  }

  // Put back what was replaced, and the old file of the one that failed half-way.
  std::vector<std::string> newOnes, aside;   // still new; old ones only under their backup name
  for (std::size_t i = 0; i <= failed; ++i) {
    const TPlace& place = places[i];
    const fs::path target = PathOf(folder + place.Name);
    std::error_code back;
    if (!place.Backup.empty()) fs::rename(PathOf(folder + place.Backup), target, back);
    else if (place.Replaced) fs::remove(target, back);
    if (back && place.Replaced) newOnes.push_back(place.Name);
    else if (back) aside.push_back(place.Name + " (in " + place.Backup + ")");
  }
  dropStaged();
  err << "toothedbelt: " << folder + places[failed].Name << " cannot be put in place: " << why.message();
  if (newOnes.empty() && aside.empty()) {
    err << "; the files of " << folder << " are as they were\n";
    return false;
  }
  err << "; not every file could be put back: " << (newOnes.empty() ? "" : Names(newOnes) + " hold the new tables, ")
      << (aside.empty() ? "" : "the old " + Names(aside) + ", ") << "the others of " << folder
      << " hold the old tables\n";
  return false;
}
