#pragma once
// Visual controls: place and size in the parent's client area, alignment, visibility,
// enablement, hint, font and colour; windowed controls add children, focus and keys.
#include <vector>

#include "ui/Component.h"
#include "ui/Graphics.h"

namespace ui {

class TWinControl;
class TForm;
class TPopupMenu;

class TControl : public TComponent {
 public:
  ~TControl() override;
  std::string_view ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* parent);
  TForm* ParentForm() const;                         // the form this control stands on, if any
  void SetParentModalResult(TModalResult result) const;   // of that form; none: nothing happens

  TRect Bounds() const { return FBounds; }
  void SetBounds(int left, int top, int width, int height);
  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width; }
  int Height() const { return FBounds.Height; }
  void SetWidth(int w) { SetBounds(Left(), Top(), w, Height()); }
  void SetHeight(int h) { SetBounds(Left(), Top(), Width(), h); }
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign a);

  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool e);
  bool Showing() const;                              // visible up to the form
  virtual bool ShownInParent() const { return FVisible; }   // a tab sheet also needs to be active

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& h);
  bool ShowHint = true;

  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& f);
  TColor Color() const { return FColor; }
  void SetColor(TColor c);

  TPopupMenu* PopupMenu = nullptr;                   // shown at a right click, not owned

  TNotifyEvent OnClick;
  virtual void Click();                              // fires OnClick

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 protected:
  friend class TWinControl;
  TColor FColor = clBtnFace;

 private:
  TWinControl* FParent = nullptr;
  TRect FBounds;
  TAlign FAlign = TAlign::None;
  bool FVisible = true, FEnabled = true;
  std::string FHint;
  TFont FFont;
};

// A control that can hold children and take the input focus.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;
  std::string_view ClassName() const override { return "TWinControl"; }

  const std::vector<TControl*>& Controls() const { return FChildren; }   // in insertion order
  TRect ClientRect() const;                          // where aligned children go, own coordinates
  void Realign();                                    // places the aligned children

  int TabOrder = -1;                                 // -1: after the explicitly ordered ones
  bool TabStop = false;
  bool CanFocus() const { return Showing() && Enabled() && TabStop; }
  void SetFocus();                                   // focuses this control on its form
  bool Focused() const;

  TNotifyEvent OnEnter, OnExit;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;

  // Entry points for the back ends and for scripted input: called when the user acts.
  virtual void DoEnter();                            // fires OnEnter
  virtual void DoExit();                             // fires OnExit
  virtual void KeyPress(char& key);                  // fires OnKeyPress; key 0 = refused
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);   // fires OnKeyDown; key 0 = handled

 protected:
  virtual TRect AdjustClientRect(TRect r) const { return r; }   // minus borders, tabs...

 private:
  friend class TControl;
  std::vector<TControl*> FChildren;
};

}  // namespace ui
