#pragma once
// Paths as text: the one rule for the library's, the tool's and the host's paths.
#include <string>

// The separator of the system's paths.
#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// The path up to its last separator ("\" or "/"), that separator included (C:\Calc\drive.dat
// gives C:\Calc\); a bare file name gives an empty text.
template <class TString>
TString FolderOfPath(const TString& path) {
  using TChar = typename TString::value_type;
  const TChar separators[] = {TChar('\\'), TChar('/'), TChar(0)};
  const auto slash = path.find_last_of(separators);
  return slash == TString::npos ? TString() : path.substr(0, slash + 1);
}
