#pragma once
// Files that only make sense together (the five tables) written all or none: each is staged beside
// its place first, and only when every one is staged are they put in place; one that cannot be is
// undone with those before it.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// folder: ending with the path separator; files: name and bytes. False, with what
// happened on err (UTF-8): which files hold which version if even the undoing failed.
bool WriteFileSet(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                  std::ostream& err);
