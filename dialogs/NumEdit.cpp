#include "dialogs/NumEdit.h"

#include <cmath>

#include "i18n/text/NumberText.h"

namespace {

// The key that reaches the text after the filter; 0 when refused. Only the whole text is
// looked at, never the caret or the selection.
char FilterNumEditKey(TNumEditValueType type, const std::string& text, char key) {
  constexpr char Backspace = 8;
  const bool isDigit = key >= '0' && key <= '9';
  if (key == '-' && text.find('-') != std::string::npos) return 0;
  if (type == TNumEditValueType::vtNmInteger) return (isDigit || key == '-' || key == Backspace) ? key : 0;
  if (key == ',') key = '.';
  if (key == '.' && text.find('.') != std::string::npos) return 0;
  return (isDigit || key == '-' || key == '.' || key == Backspace) ? key : 0;
}

// Rounded to the nearest integer, ties to even.
std::string NumEditWholeText(long double x) {
  const long double rounded = std::nearbyint(x);
  return TrimText(FormatFixed(0, 0, static_cast<double>(rounded)));
}

}  // namespace

std::string NumEditFloatText(int decimals, double x) {
  std::string text = FormatFixed(20, decimals, x);
  if (text.find('.') != std::string::npos) {
    text = StripZeros(text);
    for (char& ch : text)
      if (ch == ',') ch = '.';
  }
  return TrimText(text);
}

TNumEdit::TNumEdit() : FNormalColor(Font().Color) {
  SetWidth(55);
  SetText("0.00");
}

long double TNumEdit::Clamp(long double x) const {
  if (FMinValue == FMaxValue) return x;
  if (x < FMinValue) return FMinValue;
  if (x > FMaxValue) return FMaxValue;
  return x;
}

std::string TNumEdit::FloatText(long double x) const { return NumEditFloatText(FDecimals, static_cast<double>(x)); }

long double TNumEdit::Value() const {
  FValue = ParseFloat(Text());
  return FValue;
}

void TNumEdit::SetValue(long double x) {
  const long double y = Clamp(x);
  if (y == FValue) return;
  FValue = y;
  SetText(FloatText(y));
}

void TNumEdit::SetValueType(TNumEditValueType type) {
  FValueType = type;
  SetText(type == TNumEditValueType::vtNmFloat ? FloatText(Value()) : NumEditWholeText(Value()));
}

void TNumEdit::SetDecimals(int decimals) {
  FDecimals = decimals;
  if (FValueType == TNumEditValueType::vtNmFloat) SetText(FloatText(Value()));
}

void TNumEdit::SetMinValue(long double limit) {
  if (limit == FMinValue) return;
  FMinValue = limit;
  SetValue(FValue);
}

void TNumEdit::SetMaxValue(long double limit) {
  if (limit == FMaxValue) return;
  FMaxValue = limit;
  SetValue(FValue);
}

void TNumEdit::KeyPress(char& key) {
  key = FilterNumEditKey(FValueType, Text(), key);
  TEdit::KeyPress(key);
}

void TNumEdit::SetFontColor(ui::TColor color) {
  if (Font().Color == color) return;
  ui::TFont font = Font();
  font.Color = color;
  SetFont(font);
}

// The cached number follows every change of the text, so that writing a number equal to a stale
// cache, or moving a limit, never leaves or overwrites a typed text by mistake.
void TNumEdit::Change() {
  const long double x = ParseFloat(Text());
  FValue = x;
  SetFontColor(Clamp(x) != x ? ui::RGBColor(255, 0, 0) : FNormalColor);
  TEdit::Change();
}

void TNumEdit::DoEnter() {
  SetText(FValueType == TNumEditValueType::vtNmFloat ? FloatText(Value()) : NumEditWholeText(Value()));
  TEdit::DoEnter();
}
