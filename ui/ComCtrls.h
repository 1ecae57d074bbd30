#pragma once
// Tab controls and page control with its sheets, list view, status bar, tab set.
#include <vector>

#include "ui/Control.h"
#include "ui/Strings.h"

namespace ui {

constexpr int TabStripHeight = 22;        // height of the row of tabs above the pages

class TCustomTabControl : public TWinControl {
 public:
  TCustomTabControl() { TabStop = true; }
  std::string_view ClassName() const override { return "TCustomTabControl"; }
  virtual int TabCount() const = 0;
  virtual std::string TabText(int i) const = 0;
  virtual void SetTabText(int i, const std::string& text) = 0;
  virtual int TabIndex() const = 0;
  virtual void SetTabIndex(int i) = 0;
  TNotifyEvent OnChange;                   // the user picked another tab
  void Select(int i);                      // back end / script: the user clicked tab i

 protected:
  TRect AdjustClientRect(TRect r) const override;
};

// Tabs held as strings.
class TTabControl : public TCustomTabControl {
 public:
  TTabControl();
  std::string_view ClassName() const override { return "TTabControl"; }
  TStrings& Tabs() { return FTabs; }
  int TabCount() const override { return FTabs.Count(); }
  std::string TabText(int i) const override { return FTabs[i]; }
  void SetTabText(int i, const std::string& text) override { FTabs.Set(i, text); }
  int TabIndex() const override { return FTabIndex; }
  void SetTabIndex(int i) override;

 private:
  TStrings FTabs;
  int FTabIndex = -1;
};

class TPageControl;

// One page; its tab shows its caption. Put on a page control with SetPageControl.
class TTabSheet : public TWinControl {
 public:
  std::string_view ClassName() const override { return "TTabSheet"; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& c);
  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* pc);
  int PageIndex() const;
  bool ShownInParent() const override;
  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string FCaption;
};

// The tabs are its sheets, in the order they were put on it.
class TPageControl : public TCustomTabControl {
 public:
  std::string_view ClassName() const override { return "TPageControl"; }
  int PageCount() const;
  TTabSheet& Pages(int i) const;
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int TabCount() const override { return PageCount(); }
  std::string TabText(int i) const override { return Pages(i).Caption(); }
  void SetTabText(int i, const std::string& text) override { Pages(i).SetCaption(text); }
  int TabIndex() const override;
  void SetTabIndex(int i) override;

 private:
  friend class TTabSheet;
  TTabSheet* FActive = nullptr;
};

struct TListColumn {
  std::string Caption;
  int Width = 50;
  TAlignment Alignment = TAlignment::LeftJustify;
};

struct TListItem {
  std::string Caption;
  std::vector<std::string> SubItems;
};

class TCustomListView : public TWinControl {
 public:
  TCustomListView() { TabStop = true; FColor = clWindow; }
  std::string_view ClassName() const override { return "TCustomListView"; }
  std::vector<TListColumn>& Columns() { return FColumns; }
  std::vector<TListItem>& Items() { return FItems; }
  void Changed(TChange what) { Notify(what); }   // after editing Columns or Items

 private:
  std::vector<TListColumn> FColumns;
  std::vector<TListItem> FItems;
};

class TListView : public TCustomListView {
 public:
  std::string_view ClassName() const override { return "TListView"; }
};

struct TStatusPanel {
  std::string Text;
  int Width = 50;
};

class TStatusBar : public TWinControl {
 public:
  TStatusBar();
  std::string_view ClassName() const override { return "TStatusBar"; }
  std::vector<TStatusPanel>& Panels() { return FPanels; }
  void Changed() { Notify(TChange::Items); }     // after editing Panels

 private:
  std::vector<TStatusPanel> FPanels;
};

class TTabSet : public TWinControl {
 public:
  TTabSet();
  std::string_view ClassName() const override { return "TTabSet"; }
  TStrings& Tabs() { return FTabs; }
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int i);

 private:
  TStrings FTabs;
  int FTabIndex = -1;
};

}  // namespace ui
