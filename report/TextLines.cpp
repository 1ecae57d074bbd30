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
      // The width of a line grows by that of each blank and word added, so that each word is
      // measured once and a long text costs time in proportion to its length.
      std::string current;
      double currentWidth = 0;
      size_t i = 0;
      while (i < line.size()) {
        size_t blank = line.find(' ', i);
        std::string word = line.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
        i = blank == std::string::npos ? line.size() : blank + 1;
        if (word.empty()) continue;
        if (current.empty()) {
          current = word;
          currentWidth = measure(word);
          continue;
        }
        const double added = measure(" " + word);
        if (currentWidth + added > width) {
          lines.push_back(current);
          current = word;
          currentWidth = measure(word);
        } else {
          current += " " + word;
          currentWidth += added;
        }
      }
      lines.push_back(current);
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return lines;
}
