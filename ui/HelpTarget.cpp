/*
 * Decides which help to open. ChooseHelpTarget asks the caller's fileExists for the help file
 * itself, then for the page whose path HelpPagePath derives from it, and has FileUrl turn that
 * page into a URL. No file is touched here except through that callback.
 */
#include "ui/HelpTarget.h"

namespace ui {

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// Characters a URL path may carry as they are; the rest is percent-encoded.
bool KeptInUrl(unsigned char ch) {
  if (ch >= 0x80) return true;
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return true;
  for (char k : std::string_view("-._~/:!$&'()*+,;=@")) if (ch == static_cast<unsigned char>(k)) return true;
  return false;
}

}  // namespace

std::string HelpPagePath(const std::string& helpFile) {
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < helpFile.size(); ++i)
    if (IsSeparator(helpFile[i])) nameStart = i + 1;
  const std::size_t dot = helpFile.rfind('.');
  // A point before the name belongs to a folder: "C:\Calc.v2\Help" becomes "C:\Calc.v2\Help.html".
  const std::size_t stemEnd = dot == std::string::npos || dot < nameStart ? helpFile.size() : dot;
  return helpFile.substr(0, stemEnd) + ".html";
}

std::string FileUrl(const std::string& path, const std::string& anchor) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  std::size_t from = 0;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
    from = 2;                 // \\server\share: the server is the URL's host
  else if (path.empty() || !IsSeparator(path[0]))
    url += '/';               // C:\x: an empty host before the drive
  for (std::size_t i = from; i < path.size(); ++i) {
    const auto ch = static_cast<unsigned char>(path[i]);
    if (ch == '\\') url += '/';
    else if (KeptInUrl(ch)) url += char(ch);
    else {
      // One hex digit for each half of the byte: a blank, 0x20, gives "%20". A '#' in the path is
      // encoded here too, so it cannot start the anchor early.
      url += '%';
      url += Hex[ch >> 4];
      url += Hex[ch & 0xF];
    }
  }
  // The anchor is not encoded, so it must arrive in URL form.
  if (!anchor.empty()) url += "#" + anchor;
  return url;
}

THelpTarget ChooseHelpTarget(const std::string& helpFile, const std::string& anchor,
                             const std::function<bool(const std::string& path)>& fileExists) {
  if (helpFile.empty()) return {};
  // The help file wins over the page; the anchor is then unused and Url stays empty.
  if (fileExists(helpFile)) return {THelpTarget::TKind::WinHelp, {}};
  const std::string page = HelpPagePath(helpFile);
  if (fileExists(page)) return {THelpTarget::TKind::Page, FileUrl(page, anchor)};
  return {};
}

}  // namespace ui
