/*
 * Holds the state of the standard controls and keeps it in step with whatever shows them. Setters
 * called by the program store the value and then call Notify with the kind of change, so that a
 * back end can refresh its window. Text edited by the user comes in through TextEdited, which
 * stores it without a Text or Lines notification because the window already shows it. Edits and
 * memos run Change on both routes, a combo box only from Select.
 */
#include "ui/StdCtrls.h"

#include "i18n/text/TextUtils.h"

namespace ui {

// Caption as the one published string property these classes add.
#define UI_CAPTION_PROPS(Class, Base)                                                   \
  bool Class::GetStringProp(std::string_view name, std::string& value) const {         \
    if (SameTextAscii(name, "Caption")) { value = FCaption; return true; }                   \
    return Base::GetStringProp(name, value);                                            \
  }                                                                                     \
  bool Class::SetStringProp(std::string_view name, const std::string& value) {         \
    if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }                  \
    return Base::SetStringProp(name, value);                                            \
  }

void TLabel::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  Notify(TChange::Text);
}
UI_CAPTION_PROPS(TLabel, TControl)

TEdit::TEdit() {
  TabStop = true;
  FColor = clWindow;
}

void TEdit::SetText(const std::string& t) {
  if (t == Text()) return;
  FText = t;
  Notify(TChange::Text);
  Change();
}

void TEdit::SetReadOnly(bool r) {
  FReadOnly = r;
  Notify(TChange::ReadOnly);
}

void TEdit::Change() { if (OnChange) OnChange(*this); }

void TEdit::TypeChar(char ch) {
  KeyPress(ch);
  if (ch == 0 || FReadOnly) return;
  const int len = int(FText.size());
  // A caret of -1 or past the end counts as the end, and the selection is cut to what follows the
  // caret. With "abc", SelStart 1 and SelLength 5, sel becomes 2, so typing x gives "ax" with the
  // caret at 2.
  int caret = SelStart < 0 || SelStart > len ? len : SelStart;
  int sel = std::min(std::max(SelLength, 0), len - caret);
  std::string t = FText;
  if (ch == '\b') {
    if (sel > 0) t.erase(std::size_t(caret), std::size_t(sel));
    else if (caret > 0) t.erase(std::size_t(--caret), 1);
  } else if (static_cast<unsigned char>(ch) >= 32) {
    t.replace(std::size_t(caret), std::size_t(sel), 1, ch);
    ++caret;
  } else {
    return;                                // other control characters insert nothing
  }
  // Caret and selection are settled before SetText, whose OnChange handler may look at them. A
  // SelStart of -1 is kept, so the caret goes on following the end.
  if (SelStart >= 0) SelStart = caret;
  SelLength = 0;
  SetText(t);
}

void TEdit::TextEdited(const std::string& text) {
  if (text == FText) return;
  FText = text;
  Change();
}

bool TEdit::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Text")) { value = Text(); return true; }
  return TWinControl::GetStringProp(name, value);
}
bool TEdit::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Text")) { SetText(value); return true; }
  return TWinControl::SetStringProp(name, value);
}

TMemo::TMemo() {
  TabStop = true;
  FColor = clWindow;
  FLines.OnChange = [this] {
    // FEditing is set while TextEdited stores the user's text: the window is then not told to
    // refresh, but OnChange still fires.
    if (!FEditing) Notify(TChange::Lines);
    Change();
  };
}

std::string TMemo::Text() const {
  std::string t = Lines().Text();
  // Lines().Text() ends each line with CR LF, so the last two characters go: "a" and "b" give
  // "a\r\nb".
  if (!t.empty()) t.resize(t.size() - 2);
  return t;
}

void TMemo::SetText(const std::string& t) { FLines.SetText(t); }

void TMemo::SetReadOnly(bool r) {
  FReadOnly = r;
  Notify(TChange::ReadOnly);
}

void TMemo::Change() { if (OnChange) OnChange(*this); }

void TMemo::TextEdited(const std::string& text) {
  if (text == Text()) return;
  FEditing = true;
  FLines.SetText(MaxLength > 0 ? std::string(Utf8Prefix(text, std::size_t(MaxLength))) : text);
  FEditing = false;
}

TComboBox::TComboBox() {
  TabStop = true;
  FColor = clWindow;
  FItems.OnChange = [this] {
    // Only an index past the end is dropped. With three items and index 2, deleting one resets it
    // to -1, while index 1 stays.
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    Notify(TChange::Items);
  };
}

void TComboBox::SetItemIndex(int i) {
  if (i < 0 || i >= FItems.Count()) i = -1;
  if (i == FItemIndex) return;
  FItemIndex = i;
  Notify(TChange::ItemIndex);
}

std::string TComboBox::Text() const {
  const int i = ItemIndex();
  return i < 0 ? std::string() : FItems[i];
}

void TComboBox::Clear() {
  FItems.Clear();
  SetItemIndex(-1);
}

void TComboBox::Change() { if (OnChange) OnChange(*this); }

void TComboBox::Select(int i) {
  // SetItemIndex returns early on an unchanged index, but Change follows even then.
  SetItemIndex(i);
  Change();
}

void TButtonControl::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  Notify(TChange::Text);
}
UI_CAPTION_PROPS(TButtonControl, TWinControl)

void TButton::Click() {
  if (ModalResult != mrNone) SetParentModalResult(ModalResult);
  TControl::Click();
}

void TCheckBox::SetChecked(bool c) {
  if (c == FChecked) return;
  FChecked = c;
  Notify(TChange::Checked);
  // The base Click is named outright, since the virtual one would toggle the box again.
  TControl::Click();
}

void TCheckBox::Click() { SetChecked(!FChecked); }

void TRadioButton::SetChecked(bool c) {
  if (c == FChecked) return;
  FChecked = c;
  Notify(TChange::Checked);
  if (!c) return;
  if (TWinControl* p = Parent())
    for (TControl* sibling : p->Controls())
      if (auto* r = dynamic_cast<TRadioButton*>(sibling); r && r != this && r->FChecked) {
        // FChecked is already set on this button and is cleared on its siblings before Click, so
        // an OnClick handler finds just one button checked. The unchecked siblings fire no
        // OnClick.
        r->FChecked = false;
        r->Notify(TChange::Checked);
      }
  TControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

void TSpeedButton::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  Notify(TChange::Text);
}
UI_CAPTION_PROPS(TSpeedButton, TControl)

}  // namespace ui
