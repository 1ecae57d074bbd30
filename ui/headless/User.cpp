/*
 * Turns scripted actions into calls on the controls. Where a control is given, it must first pass
 * Usable; if it does not, the action is dropped silently, as a click on a greyed button would be.
 * Act then runs the action and delivers the closes it posted before returning to the script. Key
 * and CloseBox address the form itself and make no such check.
 */
#include "ui/headless/User.h"

#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"

namespace ui::user {

// As the user acts: errors go to the default error report, then posted requests are delivered.
template <class F>
static void Act(F&& f) {
  Application.Guard(f);
  // Reached even when the action failed, because Guard keeps the error from leaving.
  Application.ProcessMessages();
}

static bool Usable(const TControl& c) {
  // One disabled or hidden parent is enough: an enabled button on a hidden panel cannot be used.
  for (const TControl* p = &c; p; p = p->Parent())
    if (!p->Enabled() || !p->Visible()) return false;
  return true;
}

void Click(TControl& control) {
  if (!Usable(control)) return;
  Act([&] {
    // Focus moves before the click, so the click handler runs with the focus already here.
    // Controls that are not windowed, or are no tab stop, leave it where it was. If SetFocus
    // throws, the click is skipped.
    if (auto* w = dynamic_cast<TWinControl*>(&control); w && w->TabStop) w->SetFocus();
    control.Click();
  });
}

void Click(TSpeedItem& item) {
  if (!item.Enabled() || !item.Visible()) return;
  Act([&] { item.Click(); });
}

void Click(TMenuItem& item) {
  // The user reaches an item through its parent menus, so a disabled menu blocks the items below
  // it.
  for (TMenuItem* i = &item; i; i = i->ParentItem())
    if (!i->Enabled() || !i->Visible()) return;
  Act([&] { item.Click(); });
}

void Focus(TWinControl& control) {
  if (!Usable(control)) return;
  Act([&] { control.SetFocus(); });
}

void Type(TEdit& edit, const std::string& keys) {
  if (!Usable(edit)) return;
  Act([&] {
    edit.SetFocus();
    // Characters go one by one, so the edit can refuse or change each; an error drops the rest.
    for (char ch : keys) edit.TypeChar(ch);
  });
}

void Paste(TEdit& edit, const std::string& text) {
  if (!Usable(edit)) return;
  Act([&] { edit.TextEdited(text); });
}

void Edit(TMemo& memo, const std::string& text) {
  if (!Usable(memo)) return;
  Act([&] { memo.TextEdited(text); });
}

void Select(TComboBox& combo, int index) {
  if (!Usable(combo)) return;
  Act([&] { combo.Select(index); });
}

void SelectTab(TCustomTabControl& tabs, int index) {
  if (!Usable(tabs)) return;
  Act([&] { tabs.Select(index); });
}

void TitleClick(TCustomDBGrid& grid, int column) {
  if (!Usable(grid)) return;
  Act([&] { grid.TitleClick(column); });
}

void SelectRow(TCustomDBGrid& grid, int row) {
  if (!Usable(grid)) return;
  Act([&] { grid.SelectRow(row); });
}

void Browse(TFilenameEdit& edit) {
  if (!Usable(edit)) return;
  Act([&] { edit.ButtonClick(); });
}

void Key(TForm& form, std::uint16_t key, TShiftState shift) {
  Act([&] { form.HandleKey(key, shift); });
}

void CloseBox(TForm& form) {
  Act([&] { form.Close(); });
}

}  // namespace ui::user
