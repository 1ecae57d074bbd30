/*
 * Replaces the texts a form shows with their dictionary translations, in place. The form's own
 * caption and hint come first, then the components it owns, one level deep. A chain of type tests
 * picks the texts for a component's class, and a class not singled out gets its Caption
 * translated. Lists and grid columns are rewritten item by item, and some controls are then told
 * that their contents changed.
 */
#include "i18n/translator/vorTranslator.h"

#include <string_view>

#include "i18n/translator/PropertyUtils.h"
#include "i18n/text/TextUtils.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

// ---- Relabelling components ----

namespace {

// The length 2 is given because the literal would otherwise end at its NUL, leaving only the space
// to be skipped. Empty text counts as blank too.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
}

void TranslateUnlessBlank(std::string& text) {
  if (!IsBlank(text)) text = Translate(text);
}

// A blank value is neither looked up nor written back, which also covers a component without that
// property, since it reads as empty.
void TranslateProperty(ui::TComponent& component, std::string_view name) {
  const std::string text = GetStringProperty(component, name);
  if (!IsBlank(text)) SetStringProperty(component, name, Translate(text));
}

void TranslateStrings(ui::TStrings& strings) {
  for (int i = 0; i < strings.Count(); ++i) strings.Set(i, Translate(strings[i]));
}

// The captions are assigned straight into the column objects, so the grid is notified once, after
// the last column.
void TranslateGridColumns(ui::TCustomDBGrid& grid, bool withKeyList) {
  for (int i = 0; i < grid.ColumnCount(); ++i) {
    ui::TColumnEh& column = grid.Columns(i);
    column.Title.Caption = Translate(column.Title.Caption);
    TranslateStrings(column.PickList);
    if (withKeyList) TranslateStrings(column.KeyList);
  }
  grid.ColumnsChanged();
}

// Makes one dictionary key of all the lines: "a" and "b" give "a||b", and no lines give an empty
// text.
std::string JoinLines(const ui::TStrings& lines) {
  std::string joined;
  for (int i = 0; i < lines.Count(); ++i) joined += (i ? "||" : "") + lines[i];
  return joined;
}

}  // namespace

// The first matching type wins, so a class derived from another one tested here must come before
// it. Branches that return leave out the Hint lookup at the end; the others share it.
void TranslateComponent(ui::TComponent& component) {
  using namespace ui;
  if (auto* listView = dynamic_cast<TCustomListView*>(&component)) {
    for (TListColumn& column : listView->Columns()) column.Caption = Translate(column.Caption);
    listView->Changed(TChange::Columns);
  } else if (auto* tabs = dynamic_cast<TCustomTabControl*>(&component)) {
    for (int i = 0; i < tabs->TabCount(); ++i) tabs->SetTabText(i, Translate(tabs->TabText(i)));
  } else if (auto* directoryEdit = dynamic_cast<TDirectoryEdit*>(&component)) {
    directoryEdit->DialogText = Translate(directoryEdit->DialogText);
    directoryEdit->ButtonHint = Translate(directoryEdit->ButtonHint);
    return;
  } else if (auto* fileEdit = dynamic_cast<TFilenameEdit*>(&component)) {
    TranslateUnlessBlank(fileEdit->DialogTitle);
    TranslateUnlessBlank(fileEdit->Filter);
  } else if (auto* fileDialog = dynamic_cast<TOpenDialog*>(&component)) {
    TranslateUnlessBlank(fileDialog->Title);
    TranslateUnlessBlank(fileDialog->Filter);
    return;
  } else if (auto* gridEh = dynamic_cast<TDBGridEh*>(&component)) {
    TranslateGridColumns(*gridEh, true);
  } else if (auto* bitGrid = dynamic_cast<TBitDBGrid*>(&component)) {
    TranslateGridColumns(*bitGrid, false);
  } else if (auto* combo = dynamic_cast<TComboBox*>(&component)) {
    TranslateStrings(combo->Items());             // replacing items keeps the selected index
  } else if (auto* radioGroup = dynamic_cast<TRadioGroup*>(&component)) {
    TranslateStrings(radioGroup->Items());
    TranslateProperty(component, "Caption");
  } else if (auto* memo = dynamic_cast<TMemo*>(&component)) {
    memo->SetText(Translate(JoinLines(memo->Lines())));
  } else if (auto* statusBar = dynamic_cast<TStatusBar*>(&component)) {
    for (TStatusPanel& panel : statusBar->Panels()) panel.Text = Translate(panel.Text);
    statusBar->Changed();
  } else if (auto* tabSet = dynamic_cast<TTabSet*>(&component)) {
    TranslateStrings(tabSet->Tabs());
    return;
  } else if (auto* sheet = dynamic_cast<TTabSheet*>(&component); sheet && sheet->PageControl()) {
    // Its caption is its page control's tab text, translated there: looked up once only.
  } else {
    TranslateProperty(component, "Caption");
  }
  TranslateProperty(component, "Hint");
}

// Unlike a component's, the form's caption and hint are looked up even when blank.
void TranslateForm(ui::TForm& form) {
  SetStringProperty(form, "Caption", Translate(GetStringProperty(form, "Caption")));
  SetStringProperty(form, "Hint", Translate(GetStringProperty(form, "Hint")));
  for (int i = 0; i < form.ComponentCount(); ++i) TranslateComponent(form.Components(i));
}
