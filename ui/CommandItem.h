#pragma once
// What menu items and speed-bar buttons share: a caption, a hint, enabled and visible states and
// a click. Each change is handed to ItemChanged, so the owning menu or bar can refresh.
#include "ui/Component.h"

namespace ui {

class TCommandItem : public TComponent {
 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& h);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool e);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);

  TNotifyEvent OnClick;
  void Click();                             // fires OnClick (also when disabled: callers decide)

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 protected:
  virtual void ItemChanged(TChange what) = 0;   // Text, Hint, Enabled or Visible

 private:
  std::string FCaption, FHint;
  bool FEnabled = true, FVisible = true;
};

}  // namespace ui
