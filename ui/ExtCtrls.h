#pragma once
// Panels, pictures, bevel lines, custom-painted boxes and the radio group.
#include <functional>

#include "ui/Control.h"
#include "ui/Strings.h"

namespace ui {

enum class TBevelCut { None, Lowered, Raised };

class TPanel : public TWinControl {
 public:
  std::string_view ClassName() const override { return "TPanel"; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  TBevelCut BevelOuter = TBevelCut::Raised;
  TBevelCut BevelInner = TBevelCut::None;
  int BevelWidth = 1;
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 protected:
  TRect AdjustClientRect(TRect r) const override;   // inside the bevels

 private:
  std::string FCaption;
};

class TImage : public TControl {
 public:
  std::string_view ClassName() const override { return "TImage"; }
  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }
  void SetPicture(const TPicture& p);
  bool Stretch = false, Center = false;
  bool Transparent = false;                 // the picture's bottom-left pixel colour lets the back show

 private:
  TPicture FPicture;
};

// A thin line or frame in the button-shadow grey.
enum class TBevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };

class TBevel : public TControl {
 public:
  std::string_view ClassName() const override { return "TBevel"; }
  TBevelShape Shape = TBevelShape::TopLine;
};

// A surface its owner paints in OnPaint.
class TPaintBox : public TControl {
 public:
  std::string_view ClassName() const override { return "TPaintBox"; }
  std::function<void(TComponent& sender, TCanvas& canvas)> OnPaint;
  void Invalidate() { Notify(TChange::Picture); }   // asks for a new OnPaint
  void Paint(TCanvas& canvas);                      // back end: fires OnPaint
};

class TRadioGroup : public TWinControl {
 public:
  TRadioGroup();
  std::string_view ClassName() const override { return "TRadioGroup"; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int i);                         // out of range = none
  TNotifyEvent OnChange;                            // the user picked another button
  void Select(int i);
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FCaption;
  TStrings FItems;
  int FItemIndex = -1;
};

}  // namespace ui
