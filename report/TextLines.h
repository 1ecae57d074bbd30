#pragma once
// The lines a text item prints: its own line breaks, and with wrap also breaks at blanks so that
// each line fits the width (a single word wider than the width stays whole).
#include <functional>
#include <string>
#include <vector>

using TTextMeasure = std::function<double(const std::string& text)>;   // width in the item's units

std::vector<std::string> TextLines(const std::string& text, bool wrap, double width, const TTextMeasure& measure);
