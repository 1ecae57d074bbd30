#pragma once
// What F1 opens: the WinHelp file when it is there; otherwise the HTML page of the same name
// beside it, at the topic's anchor, through a file: URL (a bare path would lose the anchor);
// nothing when neither file is there.
#include <functional>
#include <string>

namespace ui {

struct THelpTarget {
  enum class TKind { None, WinHelp, Page } Kind = TKind::None;
  std::string Url;   // Page: the file: URL with the anchor
  bool operator==(const THelpTarget&) const = default;
};

// "C:\Calc\Torvs.Hlp" -> "C:\Calc\Torvs.html".
std::string HelpPagePath(const std::string& helpFile);

// "C:\Calc dir\Torvs.html", "main-window" -> "file:///C:/Calc%20dir/Torvs.html#main-window";
// a network path \\server\share\x becomes file://server/share/x. Bytes above 127 stay as they are.
std::string FileUrl(const std::string& path, const std::string& anchor);

// The command line that opens `url` with the program registered for pages: its registered command
// with the address in place of %1 or %L (and nothing for %*), or appended in quotes when the
// command names no place for it.
template <class TChar>
std::basic_string<TChar> PageCommand(const std::basic_string<TChar>& registered, const std::basic_string<TChar>& url) {
  std::basic_string<TChar> command;
  bool placed = false;
  for (std::size_t i = 0; i < registered.size(); ++i) {
    const TChar next = i + 1 < registered.size() ? registered[i + 1] : TChar(0);
    if (registered[i] == TChar('%') && (next == TChar('1') || next == TChar('L') || next == TChar('l'))) {
      command += url;
      placed = true;
      ++i;
    } else if (registered[i] == TChar('%') && next == TChar('*')) {
      ++i;
    } else {
      command += registered[i];
    }
  }
  if (!placed) {
    command += TChar(' ');
    command += TChar('"');
    command += url;
    command += TChar('"');
  }
  return command;
}

THelpTarget ChooseHelpTarget(const std::string& helpFile, const std::string& anchor,
                             const std::function<bool(const std::string& path)>& fileExists);

}  // namespace ui
