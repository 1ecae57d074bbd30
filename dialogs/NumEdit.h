#pragma once
// A single-line edit for one number: filters the typed keys, reads its number from its text,
// writes numbers in one fixed format (a point as separator) and shows its text in red while
// the number lies outside its range.
#include <string>

#include "ui/StdCtrls.h"

enum class TNumEditValueType { vtNmFloat, vtNmInteger };

class TNumEdit : public ui::TEdit {
 public:
  TNumEdit();
  std::string_view ClassName() const override { return "TNumEdit"; }

  long double Value() const;                 // the number read from the text now
  void SetValue(long double x);              // clamped into the range, then written into the text
  TNumEditValueType ValueType() const { return FValueType; }
  void SetValueType(TNumEditValueType type);
  int Decimals() const { return FDecimals; }
  void SetDecimals(int decimals);
  long double MinValue() const { return FMinValue; }
  void SetMinValue(long double limit);
  long double MaxValue() const { return FMaxValue; }   // equal to MinValue: no range
  void SetMaxValue(long double limit);

  void KeyPress(char& key) override;         // filter first, then OnKeyPress
  void Change() override;                    // colour first, then OnChange
  void DoEnter() override;                   // rewrites the text from Value, then OnEnter

 private:
  long double Clamp(long double x) const;
  std::string FloatText(long double x) const;
  void SetFontColor(ui::TColor color);

  mutable long double FValue = 0;            // the number last read or written
  TNumEditValueType FValueType = TNumEditValueType::vtNmFloat;
  int FDecimals = 3;
  long double FMinValue = 0, FMaxValue = 0;
  ui::TColor FNormalColor;
};

// Fixed-point with at most `decimals` places, trailing zeros and a trailing point dropped.
std::string NumEditFloatText(int decimals, double x);