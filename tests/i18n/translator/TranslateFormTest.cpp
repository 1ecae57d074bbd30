// Relabelling a headless form: what each class of component has translated, and what it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/text/Cp1251.h"
#include "i18n/translator/PropertyUtils.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/headless/Headless.h"
#include "tests/support/TempFolder.h"

namespace {

// Every entry maps a Russian text to its English one; the first line, having no separator,
// makes "EMPTY" the translation of the empty text.
const char* const Dictionary =
    "abEMPTYz\r\n"
    "\"проект\"=\"Project\"\r\n"
    "\"Модуль\"=\"Module\"\r\n"
    "\"Подсказка\"=\"Tip\"\r\n"
    "\"Страница\"=\"Page\"\r\n"
    "\"Вкладка\"=\"Tab\"\r\n"
    "\"Папка\"=\"Folder\"\r\n"
    "\"Обзор\"=\"Browse\"\r\n"
    "\"Ремень\"=\"Belt\"\r\n"
    "\"Да\"=\"Yes\"\r\n"
    "\"Нет\"=\"No\"\r\n"
    "\"Выбор\"=\"Choice\"\r\n"
    "\"Первая||Вторая\"=\"One||Two||Three\"\r\n"
    "\"Готово\"=\"Ready\"\r\n"
    "\"Расчет\"=\"Calculate\"\r\n"
    "\"Две||строки\"=\"Two||lines\"\r\n"
    "\"  \"=\"BLANK\"\r\n"
    "\"Вложенная\"=\"Nested\"\r\n"
    "\"Лист\"=\"Sheet\"\r\n"
    "\"Sheet\"=\"Twice\"\r\n";

// Each test gets its own fixture object, hence a fresh form, while the dictionary is reached
// through free functions and so is loaded before and freed after each test. The usual pattern is
// to fill the form, call TranslateForm once and read the components back.
class TranslateFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::UseHeadless();
    const TTempFolder folder;
    const std::string path = folder.File("KeltPlus.Dic");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadDictionary opens it. Binary mode keeps each CR LF exactly as the dictionary
    // text has it.
    std::ofstream(path, std::ios::binary) << Utf8ToCp1251(Dictionary).Bytes;   // a single-byte dictionary
    LoadDictionary(path);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a dictionary that did not
    // load is reported once here and not as a row of wrong captions.
    ASSERT_TRUE(DictionaryLoaded());
  }
  // Without this the entries would still be loaded for whatever test runs next in the same
  // process.
  void TearDown() override { FreeDictionary(); }

  ui::TFormPtr<ui::TForm> form = ui::CreateForm<ui::TForm>();
};

TEST_F(TranslateFormTest, FormCaptionAndHintAreTranslatedEvenWhenEmpty) {
  // The capitals match the entry "проект" because look-ups ignore letter case. The hint is left
  // unset, so its "EMPTY" comes from looking up the empty text, which other components do not do
  // for a blank hint.
  form->SetCaption("ПРОЕКТ");
  TranslateForm(*form);
  EXPECT_EQ(form->Caption(), "Project");
  EXPECT_EQ(form->Hint(), "EMPTY");
}

TEST_F(TranslateFormTest, ListsTabsAndGrids) {
  auto& list = form->Add<ui::TListView>("lvList");
  list.Columns() = {{"Модуль"}, {""}};
  list.SetHint("Подсказка");

  auto& pages = form->Add<ui::TPageControl>("pcPages");
  auto& sheet = form->Add<ui::TTabSheet>("tsPage1");
  sheet.SetCaption("Страница");
  // Attaching the sheet makes it page 0 of the control, so its one text is checked below both as
  // TabText(0) and as the sheet's own caption.
  sheet.SetPageControl(&pages);
  auto& tabs = form->Add<ui::TTabControl>("tcTabs");
  tabs.Tabs().Assign({"Вкладка", ""});

  auto& folder = form->Add<ui::TDirectoryEdit>("deFolder");
  folder.DialogText = "Папка";
  folder.ButtonHint = "";
  folder.SetHint("Подсказка");                       // a directory edit keeps its own hint

  auto& gridEh = form->Add<ui::TDBGridEh>("dbgVariants");
  auto& colEh = gridEh.AddColumn("Sign", "Ремень", 60);
  colEh.PickList.Assign({"Да", "Нет"});
  colEh.KeyList.Assign({"Да"});
  gridEh.SetHint("Подсказка");
  auto& bitGrid = form->Add<ui::TBitDBGrid>("dbgBit");
  auto& colBit = bitGrid.AddColumn("Sign", "Ремень", 60);
  colBit.PickList.Assign({"Да"});
  colBit.KeyList.Assign({"Да"});                     // key lists only of the other grid

  TranslateForm(*form);
  EXPECT_EQ(list.Columns()[0].Caption, "Module");
  EXPECT_EQ(list.Columns()[1].Caption, "EMPTY");     // blank or not
  EXPECT_EQ(list.Hint(), "Tip");
  EXPECT_EQ(pages.TabText(0), "Page");
  EXPECT_EQ(sheet.Caption(), "Page");
  EXPECT_EQ(tabs.Tabs().Items(), (std::vector<std::string>{"Tab", "EMPTY"}));
  EXPECT_EQ(folder.DialogText, "Folder");
  EXPECT_EQ(folder.ButtonHint, "EMPTY");
  EXPECT_EQ(folder.Hint(), "Подсказка");
  EXPECT_EQ(colEh.Title.Caption, "Belt");
  EXPECT_EQ(colEh.PickList.Items(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(colEh.KeyList[0], "Yes");
  EXPECT_EQ(gridEh.Hint(), "Tip");
  EXPECT_EQ(colBit.Title.Caption, "Belt");
  EXPECT_EQ(colBit.PickList[0], "Yes");
  // "Да" has an entry, as the pick list just above shows, so the unchanged key proves that it was
  // not looked up, not that a translation was lacking.
  EXPECT_EQ(colBit.KeyList[0], "Да");
}

TEST_F(TranslateFormTest, ATabTextIsLookedUpOnce) {
  // The dictionary maps "Лист" to "Sheet" and "Sheet" to "Twice": a second look-up would show "Twice".
  auto& sheetFirst = form->Add<ui::TTabSheet>("tsBefore");   // owned before its page control
  // With one sheet added before the page control and one after it, a text translated both by way
  // of the control and by way of the sheet would show up in either order of visiting.
  auto& pages = form->Add<ui::TPageControl>("pcPages");
  auto& sheetAfter = form->Add<ui::TTabSheet>("tsAfter");
  auto& loose = form->Add<ui::TTabSheet>("tsLoose");          // on no page control: a caption like any other
  for (ui::TTabSheet* sheet : {&sheetFirst, &sheetAfter, &loose}) {
    sheet->SetCaption("Лист");
    sheet->SetHint("Подсказка");
  }
  sheetFirst.SetPageControl(&pages);
  sheetAfter.SetPageControl(&pages);
  TranslateForm(*form);
  EXPECT_EQ(pages.TabText(0), "Sheet");
  EXPECT_EQ(pages.TabText(1), "Sheet");
  EXPECT_EQ(loose.Caption(), "Sheet");
  // Being on a page control exempts a sheet from nothing but the second caption look-up; its hint
  // is translated like that of the loose sheet.
  for (ui::TTabSheet* sheet : {&sheetFirst, &sheetAfter, &loose}) EXPECT_EQ(sheet->Hint(), "Tip");
}

TEST_F(TranslateFormTest, SelectionsAreKept) {
  auto& combo = form->Add<ui::TComboBox>("cmbChoice");
  combo.Items().Assign({"Да", "Нет", ""});
  // Index 1 would reveal a fall back to the first item as well as a lost selection; index 0 of the
  // group below can reveal just the latter.
  combo.SetItemIndex(1);
  auto& group = form->Add<ui::TRadioGroup>("rgChoice");
  group.Items().Assign({"Да", "Нет"});
  group.SetItemIndex(0);
  group.SetCaption("Выбор");
  auto& tabSet = form->Add<ui::TTabSet>("tsTabs");
  tabSet.Tabs().Assign({"Вкладка", "Страница"});
  tabSet.SetTabIndex(1);
  tabSet.SetHint("Подсказка");                       // a tab set has nothing else translated

  TranslateForm(*form);
  EXPECT_EQ(combo.Items().Items(), (std::vector<std::string>{"Yes", "No", "EMPTY"}));
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(group.Items().Items(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_EQ(group.Caption(), "Choice");
  EXPECT_EQ(tabSet.Tabs().Items(), (std::vector<std::string>{"Tab", "Page"}));
  EXPECT_EQ(tabSet.TabIndex(), 1);
  EXPECT_EQ(tabSet.Hint(), "Подсказка");
}

TEST_F(TranslateFormTest, MemoStatusBarAndTwoLineTexts) {
  auto& memo = form->Add<ui::TMemo>("mmSubject");
  // The memo is looked up as one text, not line by line: the two lines form "Первая||Вторая",
  // whose translation "One||Two||Three" is split again, so two lines become three. Neither line
  // has an entry of its own.
  memo.Lines().Assign({"Первая", "Вторая"});
  auto& status = form->Add<ui::TStatusBar>("sbStatus");
  status.Panels() = {{"Готово"}, {""}};
  auto& label = form->Add<ui::TLabel>("lblTwoLines");
  // The CR LF is turned into "||" for the look-up, which finds "Две||строки", and the bars of
  // "Two||lines" come back as CR LF.
  label.SetCaption("Две\r\nстроки");

  TranslateForm(*form);
  EXPECT_EQ(memo.Lines().Items(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(status.Panels()[0].Text, "Ready");
  EXPECT_EQ(status.Panels()[1].Text, "EMPTY");
  EXPECT_EQ(label.Caption(), "Two\r\nlines");
}

TEST_F(TranslateFormTest, OtherComponentsHaveCaptionAndHintUnlessBlank) {
  auto& label = form->Add<ui::TLabel>("lblBlank");
  // Two spaces do have an entry, "BLANK", so an unchanged caption shows that blank texts are
  // passed over before any look-up. The label's empty hint likewise stays empty in spite of
  // "EMPTY".
  label.SetCaption("  ");
  auto& button = form->Add<ui::TButton>("btnCalc");
  button.SetCaption("расчет");
  button.SetHint("РАСЧЕТ");
  auto& edit = form->Add<ui::TEdit>("edtText");        // an edit has no caption: its text stays
  edit.SetText("Расчет");
  edit.SetHint("Расчет");
  auto& panel = form->Add<ui::TPanel>("pnlOuter");
  // "Вложенная" is in the dictionary too, so the caption stays Russian because the label is not
  // reached, not for want of an entry.
  auto& nested = panel.Add<ui::TLabel>("lblNested");   // owned by the panel: not visited
  nested.SetCaption("Вложенная");

  TranslateForm(*form);
  EXPECT_EQ(label.Caption(), "  ");
  EXPECT_EQ(label.Hint(), "");
  EXPECT_EQ(button.Caption(), "Calculate");
  EXPECT_EQ(button.Hint(), "Calculate");
  EXPECT_EQ(edit.Text(), "Расчет");
  EXPECT_EQ(edit.Hint(), "Calculate");
  EXPECT_EQ(nested.Caption(), "Вложенная");
}

// Property names are matched without regard to letter case. Setting a property the component lacks
// does nothing, and reading one gives an empty text, so callers need not check the class first.
TEST(PropertyUtilsTest, StringPropertiesByNameAndComponentsWithoutThem) {
  ui::UseHeadless();
  ui::TLabel label;
  SetStringProperty(label, "caption", "Текст");
  EXPECT_EQ(label.Caption(), "Текст");
  EXPECT_EQ(GetStringProperty(label, "Caption"), "Текст");
  ui::TEdit edit;
  edit.SetText("5");
  // The write must not land in the edit's text instead, which is why "5" is checked afterwards.
  SetStringProperty(edit, "Caption", "x");
  EXPECT_EQ(GetStringProperty(edit, "Caption"), "");
  EXPECT_EQ(edit.Text(), "5");
  ui::TComponent plain;
  SetStringProperty(plain, "Hint", "x");
  EXPECT_EQ(GetStringProperty(plain, "Hint"), "");
}

}  // namespace
