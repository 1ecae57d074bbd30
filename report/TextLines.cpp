#include "report/TextLines.h"

std::vector<std::string> TextLines(const std::string& text, bool wrap, double width, const TTextMeasure& measure) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!wrap || measure(line) <= width) {
      lines.push_back(line);
    } else {
      std::string current;
      size_t i = 0;
      while (i < line.size()) {
        size_t blank = line.find(' ', i);
        std::string word = line.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
        i = blank == std::string::npos ? line.size() : blank + 1;
        if (word.empty()) continue;
        std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && measure(candidate) > width) {
          lines.push_back(current);
          current = word;
        } else {
          current = candidate;
        }
      }
      lines.push_back(current);
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return lines;
}
