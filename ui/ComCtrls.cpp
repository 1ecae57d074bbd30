/*
 * Keeps the selected tab valid and tells the peer when tabs or the selection change. A user's pick
 * enters through Select, which calls the virtual SetTabIndex and then fires OnChange; code that
 * calls SetTabIndex directly changes the tab without that event. The page control stores no list
 * of pages: count, index and active page are worked out from its child controls at each call, so a
 * sheet joins or leaves by a change of parent.
 */
#include "ui/ComCtrls.h"

namespace ui {

void TCustomTabControl::Select(int i) {
  if (i == TabIndex()) return;
  SetTabIndex(i);
  if (OnChange) OnChange(*this);
}

TRect TCustomTabControl::AdjustClientRect(TRect r) const {
  // With the strip 22 high, a control of 200 by 100 gives its pages left 4, top 26, width 192 and
  // height 70.
  return {r.Left + 4, r.Top + TabStripHeight + 4, r.Width - 8, r.Height - TabStripHeight - 8};
}

TTabControl::TTabControl() {
  FTabs.OnChange = [this] {
    // If index 2 was selected and two strings remain, the index becomes -1 and then 0; an empty
    // list leaves it at -1.
    if (FTabIndex >= FTabs.Count()) FTabIndex = -1;
    if (FTabIndex < 0 && FTabs.Count() > 0) FTabIndex = 0;
    Notify(TChange::Tabs);
  };
}

void TTabControl::SetTabIndex(int i) {
  if (i < 0 || i >= FTabs.Count() || i == FTabIndex) return;
  FTabIndex = i;
  Notify(TChange::ActivePage);
}

void TTabSheet::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  Notify(TChange::Text);
  if (TPageControl* pc = PageControl()) pc->Notify(TChange::Tabs);
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pc) {
  SetAlign(TAlign::Client);
  SetParent(pc);
  if (pc) {
    // SetParent must have run by now, because ActivePage searches the children. The first sheet
    // put on an empty page control becomes the active one.
    if (!pc->ActivePage()) pc->FActive = this;
    pc->Notify(TChange::Tabs);
    pc->Realign();
  }
}

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  for (int i = 0; i < pc->PageCount(); ++i)
    if (&pc->Pages(i) == this) return i;
  return -1;
}

bool TTabSheet::ShownInParent() const {
  const TPageControl* pc = PageControl();
  return Visible() && (!pc || pc->ActivePage() == this);
}

bool TTabSheet::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = FCaption; return true; }
  return TWinControl::GetStringProp(name, value);
}
bool TTabSheet::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  return TWinControl::SetStringProp(name, value);
}

int TPageControl::PageCount() const {
  int n = 0;
  for (TControl* c : Controls()) n += dynamic_cast<TTabSheet*>(c) != nullptr;
  return n;
}

// The count in i goes down only at sheets, so other children are passed over. A negative i matches
// nothing and ends in the exception.
TTabSheet& TPageControl::Pages(int i) const {
  for (TControl* c : Controls())
    if (auto* s = dynamic_cast<TTabSheet*>(c); s && i-- == 0) return *s;
  throw std::out_of_range("page index out of range");
}

// Compares addresses and never follows FActive, so the result is null even after the sheet was
// destroyed.
TTabSheet* TPageControl::ActivePage() const {
  // A sheet that has left this page control is no longer active.
  for (TControl* c : Controls())
    if (c == FActive) return FActive;
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A sheet of another page control is refused, while null is accepted and leaves no page active.
  if (page && page->PageControl() != this) return;
  if (page == ActivePage()) return;
  FActive = page;
  Notify(TChange::ActivePage);
}

int TPageControl::TabIndex() const {
  TTabSheet* a = ActivePage();
  return a ? a->PageIndex() : -1;
}

void TPageControl::SetTabIndex(int i) {
  if (i >= 0 && i < PageCount()) SetActivePage(&Pages(i));
}

TStatusBar::TStatusBar() {
  SetAlign(TAlign::Bottom);
  SetHeight(19);
}

TTabSet::TTabSet() {
  FTabs.OnChange = [this] {
    // Unlike the tab control, losing the selected tab leaves none selected.
    if (FTabIndex >= FTabs.Count()) FTabIndex = -1;
    Notify(TChange::Tabs);
  };
}

void TTabSet::SetTabIndex(int i) {
  if (i < -1 || i >= FTabs.Count() || i == FTabIndex) return;
  FTabIndex = i;
  Notify(TChange::ActivePage);
}

}  // namespace ui
