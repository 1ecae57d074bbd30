// The fuzzed bytes as the dictionary file: loaded, then its own source texts and a few built-in
// ones are translated, alone and through a headless form of the kinds of components it relabels.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/headless/Headless.h"

namespace {

const TFuzzFolder& Folder() {
  static const TFuzzFolder folder;
  return folder;
}

// The texts between the opening quote and the separator of each line: what the entries are keyed by.
std::vector<std::string> SourceTexts(const std::string& bytes) {
  std::vector<std::string> texts{"", "||", "Ошибка", "Расчет\r\nпередачи"};
  std::size_t start = 0;
  while (start < bytes.size() && texts.size() < 64) {
    std::size_t end = bytes.find('\r', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    const std::size_t separator = line.find("\"=\"");
    if (separator != std::string::npos && separator > 0) texts.push_back(line.substr(1, separator - 1));
    start = end + 1;
  }
  return texts;
}

void TranslateThroughForm(const std::vector<std::string>& texts) {
  auto form = ui::CreateForm<ui::TForm>();
  form->SetCaption(texts.back());
  auto& label = form->Add<ui::TLabel>("lblText");
  label.SetCaption(texts[texts.size() / 2]);
  auto& memo = form->Add<ui::TMemo>("mmText");
  memo.Lines().Assign(texts);
  auto& combo = form->Add<ui::TComboBox>("cmbText");
  combo.Items().Assign(texts);
  combo.SetItemIndex(static_cast<int>(texts.size()) - 1);
  auto& group = form->Add<ui::TRadioGroup>("rgText");
  group.Items().Assign(texts);
  auto& grid = form->Add<ui::TDBGridEh>("dbgText");
  grid.AddColumn("F", texts.front(), 40).PickList.Assign(texts);
  auto& list = form->Add<ui::TListView>("lvText");
  list.Columns() = {{texts.back()}};
  TranslateForm(*form);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ui::UseHeadless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder().Dir() + "KeltPlus.Dic";
  PutFile(path, data, size);
  LoadDictionary(path);
  const std::vector<std::string> texts = SourceTexts(std::string(reinterpret_cast<const char*>(data), size));
  for (const std::string& text : texts) (void)Translate(text);
  TranslateThroughForm(texts);
  FreeDictionary();
  return 0;
}
