/*
 * Keeps the list in FItems and reports each change only after it is made, so an OnChange handler
 * sees the new content. A Clear of an empty list reports nothing. SetText collects its lines apart
 * and hands them to Assign, so a whole text costs one notification, not one per line.
 */
#include "ui/Strings.h"

#include <algorithm>

namespace ui {

void TStrings::Set(int i, const std::string& s) { FItems.at(std::size_t(i)) = s; Changed(); }
int TStrings::Add(const std::string& s) { FItems.push_back(s); Changed(); return Count() - 1; }
void TStrings::Insert(int i, const std::string& s) {
  // An index outside the list is pulled in: -1 inserts at the front, 9 in a list of three appends.
  FItems.insert(FItems.begin() + std::clamp(i, 0, Count()), s);
  Changed();
}
void TStrings::Delete(int i) { FItems.erase(FItems.begin() + i); Changed(); }
void TStrings::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}
int TStrings::IndexOf(const std::string& s) const {
  auto it = std::find(FItems.begin(), FItems.end(), s);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}
void TStrings::Assign(const std::vector<std::string>& items) { FItems = items; Changed(); }

std::string TStrings::Text() const {
  std::string out;
  for (const auto& s : FItems) out += s + "\r\n";
  return out;
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without a line end is left here: "a\r\nb" gives two lines, "a\r\n" gives one.
  if (start < text.size()) lines.push_back(text.substr(start));
  Assign(lines);
}

}  // namespace ui
