#include "i18n/translator/vorTranslator.h"

#include <vector>

#include "i18n/text/FileText.h"
#include "i18n/text/FileUtils.h"
#include "i18n/translator/PropertyUtils.h"
#include "i18n/text/TextUtils.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

bool Loaded = false;
std::vector<std::string> SourceTexts;     // entry i of one list belongs to entry i of the other
std::vector<std::string> Translations;

// The characters from the 1-based position first to last; empty when the range is empty.
std::string Substring(const std::string& text, long long first, long long last) {
  if (first < 1) first = 1;
  if (last > static_cast<long long>(text.size())) last = static_cast<long long>(text.size());
  if (last < first) return {};
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// A line is: quote, source text, the separator "=", translation, quote. The first and the
// last character are skipped unseen, so a malformed line still gives an entry.
void AddEntry(const std::string& line) {
  const auto found = line.find("\"=\"");
  const long long s = found == std::string::npos ? 0 : static_cast<long long>(found) + 1;
  const long long n = static_cast<long long>(line.size());
  SourceTexts.push_back(Substring(line, 2, s - 1));
  Translations.push_back(Substring(line, s + 3, n - 1));
}

}  // namespace

// Lines as ReadTextLine gives them until the end of the file: a carriage return ends each, every
// line feed is dropped, and what follows the last carriage return is a line when it is not empty.
void LoadDictionary(const std::string& fileName) {
  FreeDictionary();
  std::string bytes;
  if (ReadWholeFile(fileName, bytes) != TWholeFileRead::Done) return;
  Loaded = true;
  const std::string text = DecodeFileText(bytes).text;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    AddEntry(DeleteChars(text.substr(start, end - start), '\n'));
    start = end + 1;
  }
}

void FreeDictionary() {
  Loaded = false;
  SourceTexts.clear();
  SourceTexts.shrink_to_fit();
  Translations.clear();
  Translations.shrink_to_fit();
}

bool DictionaryLoaded() { return Loaded; }

std::string Translate(const std::string& text) {
  const std::string key = ReplaceAll(text, "\r\n", "||");
  std::string result = key;
  if (Loaded) {
    for (std::size_t i = 0; i < SourceTexts.size(); ++i) {
      if (SameTextCp1251(SourceTexts[i], key)) {
        result = Translations[i];
        break;
      }
    }
  }
  return ReplaceAll(result, "||", "\r\n");
}

// ---- Relabelling components ----

namespace {

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
}

void TranslateProperty(ui::TComponent& component, std::string_view name) {
  const std::string text = GetStringProperty(component, name);
  if (!IsBlank(text)) SetStringProperty(component, name, Translate(text));
}

void TranslateStrings(ui::TStrings& strings) {
  for (int i = 0; i < strings.Count(); ++i) strings.Set(i, Translate(strings[i]));
}

void TranslateGridColumns(ui::TCustomDBGrid& grid, bool withKeyList) {
  for (int i = 0; i < grid.ColumnCount(); ++i) {
    ui::TColumnEh& column = grid.Columns(i);
    column.Title.Caption = Translate(column.Title.Caption);
    TranslateStrings(column.PickList);
    if (withKeyList) TranslateStrings(column.KeyList);
  }
  grid.ColumnsChanged();
}

std::string JoinLines(const ui::TStrings& lines) {
  std::string joined;
  for (int i = 0; i < lines.Count(); ++i) joined += (i ? "||" : "") + lines[i];
  return joined;
}

}  // namespace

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

void TranslateForm(ui::TForm& form) {
  SetStringProperty(form, "Caption", Translate(GetStringProperty(form, "Caption")));
  SetStringProperty(form, "Hint", Translate(GetStringProperty(form, "Hint")));
  for (int i = 0; i < form.ComponentCount(); ++i) TranslateComponent(form.Components(i));
}
