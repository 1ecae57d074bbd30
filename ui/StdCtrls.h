#pragma once
// Standard controls: labels, edits, memo, drop-down list, buttons, check box, radio button.
#include "ui/Control.h"
#include "ui/Strings.h"

namespace ui {

class TLabel : public TControl {
 public:
  TLabel() { FColor = clBtnFace; }
  std::string_view ClassName() const override { return "TLabel"; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  bool Transparent = false;                 // draws only its text over what lies behind
  TAlignment Alignment = TAlignment::LeftJustify;
  bool WordWrap = false;
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FCaption;
};

// The label that the main window puts over its picture; drawn like a transparent label.
class TRxLabel : public TLabel {
 public:
  TRxLabel() { Transparent = true; }
  std::string_view ClassName() const override { return "TRxLabel"; }
};

class TEdit : public TWinControl {
 public:
  TEdit();
  std::string_view ClassName() const override { return "TEdit"; }
  const std::string& Text() const {          // what the control shows now
    ReadBack();
    return FText;
  }
  void SetText(const std::string& t);        // fires the change notification when it differs
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool r);
  int SelStart = -1;                         // caret; -1 = end of text
  int SelLength = 0;

  TNotifyEvent OnChange;
  virtual void Change();                     // fires OnChange

  // Back ends and scripted input: the user typed one character (filtered by KeyPress, then
  // inserted at the caret; Backspace deletes), or the window's text changed by itself (paste).
  void TypeChar(char ch);
  void TextEdited(const std::string& text);

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FText;
  bool FReadOnly = false;
};

enum class TScrollStyle { None, Horizontal, Vertical, Both };

class TMemo : public TWinControl {
 public:
  TMemo();
  std::string_view ClassName() const override { return "TMemo"; }
  TStrings& Lines() {                        // what the control shows now
    ReadBack();
    return FLines;
  }
  const TStrings& Lines() const {
    ReadBack();
    return FLines;
  }
  std::string Text() const;                  // lines joined by CR LF, no line end after the last
  void SetText(const std::string& t);        // split at CR LF, CR or LF
  bool WordWrap = true;                      // display only: Lines keep the lines as set
  TScrollStyle ScrollBars = TScrollStyle::None;
  // At most this many characters (a line break counts two) may be typed or pasted, as an edit
  // control limits them; 0: no limit of its own. Texts set by the program are not cut.
  int MaxLength = 0;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool r);

  TNotifyEvent OnChange;
  virtual void Change();
  void TextEdited(const std::string& text);  // back end: the user edited the text

 private:
  TStrings FLines;
  bool FReadOnly = false;
  bool FEditing = false;
};

enum class TComboBoxStyle { DropDown, DropDownList };

class TComboBox : public TWinControl {
 public:
  TComboBox();
  std::string_view ClassName() const override { return "TComboBox"; }
  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  int ItemIndex() const {                    // what the control shows now
    ReadBack();
    return FItemIndex;
  }
  void SetItemIndex(int i);                  // out of range = none; does not fire OnChange
  std::string Text() const;                  // the selected item's text, or empty
  void Clear();                              // items and text
  TComboBoxStyle Style = TComboBoxStyle::DropDownList;

  TNotifyEvent OnChange;
  virtual void Change();
  void Select(int i);                        // the user picked item i: sets it, fires OnChange

 private:
  TStrings FItems;
  int FItemIndex = -1;
};

class TButtonControl : public TWinControl {
 public:
  TButtonControl() { TabStop = true; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FCaption;
};

class TButton : public TButtonControl {
 public:
  std::string_view ClassName() const override { return "TButton"; }
  bool Default = false;                      // Enter on the form presses it
  bool Cancel = false;                       // Esc on the form presses it
  TModalResult ModalResult = mrNone;         // given to the form when clicked
  void Click() override;                     // sets the form's ModalResult, then fires OnClick
};

// Setting Checked to a new value fires OnClick, as a click by the user does.
class TCheckBox : public TButtonControl {
 public:
  std::string_view ClassName() const override { return "TCheckBox"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool c);
  TAlignment Alignment = TAlignment::RightJustify;   // LeftJustify: caption left of the box
  void Click() override;                     // the user's click: toggles

 private:
  bool FChecked = false;
};

// Checking one unchecks the other radio buttons of the same parent and fires OnClick.
class TRadioButton : public TButtonControl {
 public:
  std::string_view ClassName() const override { return "TRadioButton"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool c);
  void Click() override;                     // the user's click: checks

 private:
  bool FChecked = false;
};

// Small flat button showing a picture, its text as a hint.
class TSpeedButton : public TControl {
 public:
  std::string_view ClassName() const override { return "TSpeedButton"; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  TPicture Glyph;                            // set before the form is shown
  bool Flat = true;
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FCaption;
};

}  // namespace ui
