#include "ui/Strings.h"

#include <algorithm>

namespace ui {

void TStrings::Set(int i, const std::string& s) { Items_.at(std::size_t(i)) = s; Changed(); }
int TStrings::Add(const std::string& s) { Items_.push_back(s); Changed(); return Count() - 1; }
void TStrings::Insert(int i, const std::string& s) {
  Items_.insert(Items_.begin() + std::clamp(i, 0, Count()), s);
  Changed();
}
void TStrings::Delete(int i) { Items_.erase(Items_.begin() + i); Changed(); }
void TStrings::Clear() {
  if (Items_.empty()) return;
  Items_.clear();
  Changed();
}
int TStrings::IndexOf(const std::string& s) const {
  auto it = std::find(Items_.begin(), Items_.end(), s);
  return it == Items_.end() ? -1 : int(it - Items_.begin());
}
void TStrings::Assign(const std::vector<std::string>& items) { Items_ = items; Changed(); }

std::string TStrings::Text() const {
  std::string out;
  for (const auto& s : Items_) out += s + "\r\n";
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
  if (start < text.size()) lines.push_back(text.substr(start));
  Assign(lines);
}

}  // namespace ui
