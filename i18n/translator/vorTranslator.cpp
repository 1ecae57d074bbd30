#include "i18n/translator/vorTranslator.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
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

// The dictionary's text, held once; each entry is where its source text and its translation
// stand in it, so that memory stays near the size of the file.
struct TEntry {
  std::uint32_t Source, SourceEnd, Translation, TranslationEnd;
};
bool Loaded = false;
std::string Text;
std::vector<TEntry> Entries;

// A line is: quote, source text, the separator "=", translation, quote. The first and the
// last character are skipped unseen, so a malformed line still gives an entry. Only the first
// entry for a text is ever found, so a later one for the empty text (an empty line) is not kept.
void AddEntry(std::size_t start, std::size_t end, bool& emptySourceSeen) {
  const std::string_view line = std::string_view(Text).substr(start, end - start);
  const std::size_t n = line.size(), found = line.find("\"=\"");
  const bool separated = found != std::string_view::npos;
  // A range of the line, from the offset from up to before to, empty where to is not beyond from.
  const auto range = [&](std::size_t from, std::size_t to) {
    from = std::min(from, n);
    return std::pair{static_cast<std::uint32_t>(start + from), static_cast<std::uint32_t>(start + std::max(from, std::min(to, n)))};
  };
  const auto source = range(1, separated ? found : 0);
  const auto translation = range(separated ? found + 3 : 2, n == 0 ? 0 : n - 1);
  if (source.first == source.second) {
    if (emptySourceSeen) return;
    emptySourceSeen = true;
  }
  Entries.push_back({source.first, source.second, translation.first, translation.second});
}

std::string_view Piece(std::uint32_t from, std::uint32_t to) { return std::string_view(Text).substr(from, to - from); }

}  // namespace

// Lines end with a carriage return, or with a line feed that does not follow one: a line feed
// after a carriage return is dropped, so CR LF reads as CR alone, and what follows the last
// carriage return is a line when it is not empty (a final CR LF leaves the line of its line feed).
void LoadDictionary(const std::string& fileName) {
  FreeDictionary();
  std::string bytes;
  if (ReadWholeFile(fileName, bytes) != TWholeFileRead::Done) return;
  Loaded = true;
  Text = DecodeFileText(std::move(bytes)).Text;
  if (Text.size() >= UINT32_MAX) return FreeDictionary();
  bool emptySourceSeen = false;
  for (std::size_t start = 0; start < Text.size();) {
    const std::size_t begin = start + (start > 0 && Text[start] == '\n' && Text[start - 1] == '\r' ? 1 : 0);
    std::size_t end = begin;
    while (end < Text.size() && Text[end] != '\r' && Text[end] != '\n') ++end;
    AddEntry(begin, end, emptySourceSeen);
    start = end + 1;
  }
}

void FreeDictionary() {
  Loaded = false;
  std::string().swap(Text);
  std::vector<TEntry>().swap(Entries);
}

bool DictionaryLoaded() { return Loaded; }

std::string Translate(const std::string& text) {
  const std::string key = ReplaceAll(text, "\r\n", "||");
  std::string result = key;
  if (Loaded) {
    for (const TEntry& entry : Entries) {
      if (SameTextCp1251(Piece(entry.Source, entry.SourceEnd), key)) {
        result = Piece(entry.Translation, entry.TranslationEnd);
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
